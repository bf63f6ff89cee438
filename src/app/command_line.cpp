#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

#include "version.h"

namespace pelvane {
namespace {

void print(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

}  // namespace

std::optional<int> handleCommandLine(int argc, char** argv) {
    // A core application only: it needs no display, so a terminal without one gets its answer too. It
    // is gone before the program's own application is made.
    QCoreApplication reader(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Irrigation scheduling for growers: a daily soil-water balance for each "
        "field, and the next irrigation date and amount.");
    // Qt's own options are written with one dash, as "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all promises Qt's options, which only process() prints.
    const QCommandLineOption help({"h", "help"}, "Displays help on commandline options.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "style",
                             "stylesheet", "qwindowgeometry", "qwindowtitle", "qwindowicon"}) {
        QCommandLineOption qt(name, {}, "value");
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    QCommandLineOption reverse("reverse");
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);

    if (!parser.parse(reader.arguments())) {
        print(stderr, parser.errorText() + "\n\n" + parser.helpText());
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr,
              "Unexpected argument '" + parser.positionalArguments().first() + "'.\n\n" + parser.helpText());
        return 2;
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("Pelvane " PELVANE_VERSION "\n"
                                     "Licence: GNU General Public License, version 3 or later "
                                     "(GPL-3.0-or-later).\n"
                                     "This is free software: you may change and share it. There is NO "
                                     "WARRANTY.\n"));
        return 0;
    }
    return std::nullopt;
}

}  // namespace pelvane
