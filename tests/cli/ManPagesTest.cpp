// The manual pages say what the programs' --help says: every command, report name, option and
// exit code of the usage is in the page, and the page names no option the program does not know.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString usageOf(const QString& program)
{
    QProcess process;
    process.start(program, {QStringLiteral("--help")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text as a reader sees it: font changes and escaped hyphens undone.
QString manPageText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    text.remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
    return text;
}

QSet<QString> optionsIn(const QString& text)
{
    QSet<QString> options;
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    for (auto it = option.globalMatch(text); it.hasNext();)
        options.insert(it.next().captured());
    return options;
}

// The exit codes of the page's EXIT STATUS section, each a ".B N" tag.
QSet<QString> exitCodesOfPage(const QString& page)
{
    const qsizetype start = page.indexOf(QStringLiteral(".SH \"EXIT STATUS\""));
    const qsizetype end = page.indexOf(QStringLiteral("\n.SH "), start + 1);
    QSet<QString> codes;
    static const QRegularExpression tag(QStringLiteral("^\\.B (\\d)$"),
                                        QRegularExpression::MultilineOption);
    for (auto it = tag.globalMatch(page.mid(start, end - start)); it.hasNext();)
        codes.insert(it.next().captured(1));
    return codes;
}

// The codes of the usage's "Exit codes: 0 success, 1 failure, ..." paragraph.
QSet<QString> exitCodesOfUsage(const QString& usage)
{
    const QString paragraph = usage.mid(usage.indexOf(QStringLiteral("Exit codes:")));
    QSet<QString> codes;
    static const QRegularExpression code(QStringLiteral("(?:^|[:,]\\s*|\\s)(\\d) [a-z]"));
    for (auto it = code.globalMatch(paragraph); it.hasNext();)
        codes.insert(it.next().captured(1));
    return codes;
}

void expectSameOptionsAndExitCodes(const QString& usage, const QString& page)
{
    ASSERT_FALSE(usage.isEmpty());
    const QSet<QString> usageOptions = optionsIn(usage);
    const QSet<QString> pageOptions = optionsIn(page);
    for (const QString& option : usageOptions)
        EXPECT_TRUE(pageOptions.contains(option)) << "not in the page: " << option.toStdString();
    for (const QString& option : pageOptions)
        EXPECT_TRUE(usageOptions.contains(option)) << "not in --help: " << option.toStdString();
    EXPECT_FALSE(exitCodesOfUsage(usage).isEmpty());
    EXPECT_EQ(exitCodesOfPage(page), exitCodesOfUsage(usage));
}

TEST(ManPages, TamselCliPageNamesEveryCommandReportOptionAndExitCodeOfItsUsage)
{
    const QString usage = usageOf(QStringLiteral(TAMSEL_CLI_PATH));
    const QString page = manPageText(QStringLiteral(MAN_PAGE_DIR "/tamsel-cli.1"));
    expectSameOptionsAndExitCodes(usage, page);

    // Commands stand at the start of the usage's lines, two blanks in: "  post jvs ...".
    static const QRegularExpression commandLine(
        QStringLiteral("^  ([a-z][a-z-]+(?: (?:jvs|ap-[a-z]+|ar-[a-z]+))?)"),
        QRegularExpression::MultilineOption);
    int commands = 0;
    for (auto it = commandLine.globalMatch(usage); it.hasNext(); ++commands) {
        const QString command = it.next().captured(1);
        EXPECT_TRUE(page.contains(u".B " + command) || page.contains(u".BR " + command) ||
                    page.contains(u".BR \"" + command + u'"'))
            << "command not in the page: " << command.toStdString();
    }
    EXPECT_GE(commands, 15);

    const qsizetype names = usage.indexOf(QStringLiteral("NAME is one of:"));
    ASSERT_GE(names, 0);
    // The names run up to the next command's line.
    const qsizetype next = usage.indexOf(QRegularExpression(QStringLiteral("\n  [a-z]")), names);
    const QString list = usage.mid(names + 15, next - names - 15);
    const QStringList reports =
        list.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    EXPECT_GE(reports.size(), 30);
    const QString pageNames = page.mid(page.indexOf(QStringLiteral("is one of:")));
    for (const QString& report : reports)
        EXPECT_TRUE(pageNames.contains(QRegularExpression(
            u"(?<![\\w-])" + QRegularExpression::escape(report) + u"(?![\\w-])")))
            << "report not in the page: " << report.toStdString();
}

TEST(ManPages, TamselPageNamesEveryOptionAndExitCodeOfItsUsage)
{
    expectSameOptionsAndExitCodes(usageOf(QStringLiteral(TAMSEL_PROGRAM_PATH)),
                                  manPageText(QStringLiteral(MAN_PAGE_DIR "/tamsel.1")));
}

} // namespace
