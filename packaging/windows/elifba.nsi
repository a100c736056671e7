; SPDX-FileCopyrightText: 2026 The Elifba developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The installer a learner double-clicks: shows the licence, copies the program's folder, puts Elifba in
; the Start menu and in Windows' list of installed programs, and writes an uninstaller that removes
; exactly what was installed. tools/windows/build.sh defines VERSION, NUMERIC_VERSION, SOURCE (the
; folder), FILES and UNFILES (the lists of its files to install and to remove), ICON, LICENCE and OUTFILE.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Elifba"

Name "Elifba"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Elifba"
BrandingText "Elifba ${VERSION}"

VIProductVersion "${NUMERIC_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Elifba"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Elifba ${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Tolvek"
VIAddVersionKey /LANG=0 "LegalCopyright" "2026 The Elifba developers, GPL-3.0-or-later"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\elifba.exe"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "English"

Section "Elifba"
    SetShellVarContext all
    !include /CHARSET=UTF8 "${FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Elifba.lnk" "$INSTDIR\elifba.exe" "" "$INSTDIR\elifba.exe" 0
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Elifba"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\elifba.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tolvek"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Elifba.lnk"
    !include /CHARSET=UTF8 "${UNFILES}"
    Delete "$INSTDIR\uninstall.exe"
    ; Only an empty folder goes: whatever the user put there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
