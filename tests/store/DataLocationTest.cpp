// Where the books are and the switches of Tamsel.ini beside the program, as the program and
// tamsel-cli both read them.

#include "DataLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void writeIni(const QTemporaryDir& program, const QByteArray& text)
{
    QFile ini(program.filePath(QStringLiteral("Tamsel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
}

TEST(DataLocation, TheArgumentThenTheDatabaseKeyThenDataBesideTheProgram)
{
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    EXPECT_EQ(store::resolveDataDirectory(program.path(), QString()),
              program.filePath(QStringLiteral("Data")));
    writeIni(program, "[General]\r\nDatabase=Books\\Company 2\r\n");
    EXPECT_EQ(store::resolveDataDirectory(program.path(), QString()),
              program.filePath(QStringLiteral("Books/Company 2")))
        << "a path written by hand with backslashes, relative to the program";
    EXPECT_EQ(store::resolveDataDirectory(program.path(), QStringLiteral("/srv/books")),
              QStringLiteral("/srv/books"));
}

TEST(DataLocation, SwitchesReadAsTheProgramReadsThem)
{
    struct Case {
        const char* ini; // nullptr: no Tamsel.ini
        bool fallback;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, false, false},
        {nullptr, true, true},
        {"[General]\r\nViewToolbar=0\r\n", true, true}, // no such key
        {"[General]\r\nPrintRichText=1\r\n", false, true},
        {"[General]\r\nPrintRichText=true\r\n", false, true},
        {"[General]\r\nPrintRichText=0\r\n", true, false},
        {"[General]\r\nPrintRichText=false\r\n", true, false},
        {"[Other]\r\nPrintRichText=1\r\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini ? c.ini : "no file");
        QTemporaryDir program;
        ASSERT_TRUE(program.isValid());
        if (c.ini)
            writeIni(program, c.ini);
        EXPECT_EQ(store::programSwitch(program.path(), "PrintRichText", c.fallback), c.expected);
    }
}

} // namespace
