// write_first_config PATH
//
// Writes the first timidity.cfg, the one a program directory starts with, to
// PATH, unless something is there already: a configuration file found there
// is the user's and stays. The build lays out its program directory with it,
// and the install the installed one, so that the text comes from the same
// function the program uses.

#include "platform/FileError.h"
#include "platform/TextFiles.h"
#include "soundfont/RendererConfig.h"

#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
        return 2;
    }
    try {
        writeWholeFileIfAbsent(QFile::decodeName(argv[1]), firstRendererConfigText());
    } catch (const FileError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
