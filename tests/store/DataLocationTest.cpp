// Where the books are and the switches of Tamsel.ini beside the program, as the program and
// tamsel-cli both read them.

#include "DataLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes the given bytes as Tamsel.ini in the temporary program folder; each test makes a fresh
// folder, so no earlier file is in the way.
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
    // Without an argument or a Tamsel.ini, the books are in Data beside the program.
    EXPECT_EQ(store::resolveDataDirectory(program.path(), QString()),
              program.filePath(QStringLiteral("Data")));
    // The Database value's backslashes become slashes and the path is taken relative to the
    // program folder, so Books\Company 2 becomes <program>/Books/Company 2.
    writeIni(program, "[General]\r\nDatabase=Books\\Company 2\r\n");
    EXPECT_EQ(store::resolveDataDirectory(program.path(), QString()),
              program.filePath(QStringLiteral("Books/Company 2")))
        << "a path written by hand with backslashes, relative to the program";
    // An explicit argument wins even over the Database key written just above.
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
    // A missing file or key gives the fallback; 1 and true read as on, 0 and false as off; and the
    // key counts only in [General], so [Other] leaves the fallback false.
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
        // A fresh temporary folder for each case, so no earlier Tamsel.ini carries over to the
        // next one.
        QTemporaryDir program;
        ASSERT_TRUE(program.isValid());
        if (c.ini)
            writeIni(program, c.ini);
        EXPECT_EQ(store::programSwitch(program.path(), "PrintRichText", c.fallback), c.expected);
    }
}

// A program in <prefix>/bin with the package's <prefix>/share/tamsel keeps its settings, books and
// scratch files in the user's folders, which the XDG variables name; a copy in a folder of its
// own keeps everything beside it.
TEST(DataLocation, AnInstalledProgramKeepsItsPlacesInTheUsersFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(QStringLiteral("home"));
    // The XDG variables point into the temporary root so the test uses no real user folders; they
    // are unset again at the end.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + u"/.config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + u"/.local/share"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + u"/.cache"));
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    ASSERT_TRUE(QDir().mkpath(bin));

    // There is no usr/share/tamsel yet, so programPlaces treats bin as a copy of its own and puts
    // every place beside it.
    store::ProgramPlaces own = store::programPlaces(bin);
    EXPECT_FALSE(own.installed) << "no share/tamsel beside the folder: a copy of its own";
    EXPECT_EQ(own.settingsDirectory, bin);
    EXPECT_EQ(own.defaultDataDirectory, bin + u"/Data");
    EXPECT_EQ(own.privateDirectory, bin + u"/Priv");
    EXPECT_EQ(own.helpDirectory, bin + u"/help");
    // The import source is the data directory's name with Old appended, in the same parent; the
    // installed case below shows the same for /srv/books/Data.
    EXPECT_EQ(store::importSourceDirectory(bin, own.defaultDataDirectory), bin + u"/DataOld");

    // Creating usr/share/tamsel next to bin's parent makes programPlaces treat the same bin as
    // installed.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("usr/share/tamsel"))));
    const store::ProgramPlaces installed = store::programPlaces(bin);
    EXPECT_TRUE(installed.installed);
    EXPECT_EQ(installed.settingsDirectory, home + u"/.config/Tamsel");
    EXPECT_EQ(installed.defaultDataDirectory, home + u"/.local/share/Tamsel/Data");
    EXPECT_EQ(installed.privateDirectory, home + u"/.cache/Tamsel/Priv");
    EXPECT_EQ(installed.helpDirectory, root.filePath(QStringLiteral("usr/share/tamsel/help")));
    EXPECT_EQ(store::importSourceDirectory(bin, QStringLiteral("/srv/books/Data")),
              QStringLiteral("/srv/books/DataOld"));

    // Tamsel.ini is read from the configuration folder, its "Database" relative to it.
    EXPECT_EQ(store::resolveDataDirectory(bin, QString()), installed.defaultDataDirectory);
    // An empty argument with no Tamsel.ini counts as the default data directory; an explicit path
    // does not.
    EXPECT_TRUE(store::dataDirectoryIsDefault(bin, QString()));
    EXPECT_FALSE(store::dataDirectoryIsDefault(bin, QStringLiteral("/srv/books")));
    ASSERT_TRUE(QDir().mkpath(installed.settingsDirectory));
    QFile ini(installed.settingsDirectory + u"/Tamsel.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nDatabase=Office\nPrintRichText=1\n");
    ini.close();
    // Database=Office is resolved relative to the configuration folder, not to bin.
    EXPECT_EQ(store::resolveDataDirectory(bin, QString()), home + u"/.config/Tamsel/Office");
    EXPECT_FALSE(store::dataDirectoryIsDefault(bin, QString()));
    EXPECT_TRUE(store::programSwitch(bin, "PrintRichText", false));

    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qunsetenv(name);
}

} // namespace
