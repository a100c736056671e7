#include "media/homepage.h"
#include "media/multimedia.h"
#include "quiz/form1.h"
#include "ui/failure.h"
#include "ui/randomsource.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ClockSeededRandom random;
    SilentMultimedia multimedia;
    DesktopBrowser browser;
    Form1 form1(random, multimedia, browser);
    runtime::runHandler([&] { form1.window().showForm(); });
    if (runtime::hasEnded())
        return runtime::exitStatus();
    return app.exec();
}
