// The books are an open format: the sqlite3 shell, with none of the program's own code loaded,
// reads and writes every table, and the store still refuses what is not an amount.

#include "Query.h"
#include "Schema.h"
#include "SchemaCheck.h"
#include "StoreError.h"
#include "TestBooks.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace store;

namespace {

// Result of one shell run. The exit code stays -1 when the shell could not be started, and err
// holds the shell's standard error so a failing expectation can print it.
struct ShellRun {
    int exitCode = -1;
    QString err;
};

// scripts/setup installs the shell: without it this test cannot say anything.
ShellRun sqliteShell(const QString& databasePath, const QString& sql)
{
    // findExecutable searches the PATH. An empty result returns exit code -1 with a message, so
    // every expectation of exit code 0 fails and says why.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        return {-1, QStringLiteral("sqlite3 is not installed (scripts/setup installs it)")};
    QProcess process;
    // -bail makes the shell stop at the first failing statement with a non-zero exit code, so a
    // single refused write fails the whole run instead of being reported and passed over.
    process.start(shell, {QStringLiteral("-bail"), databasePath});
    process.write(sql.toUtf8());
    // Closing the write channel ends the shell's input, which lets it exit after the last
    // statement instead of waiting for more.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// Gives one literal per field type that the table's checks accept. Money gets the bare integer
// 12500, because amounts are whole numbers of the smallest unit. Date gets ISO text. Every other
// type, including key columns, falls through to the integer 1.
QString literalFor(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::Text:
        return QStringLiteral("'x'");
    case FieldType::Memo:
        return QStringLiteral("'Notes by hand'");
    case FieldType::Float:
        return QStringLiteral("1.5");
    case FieldType::Money:
        return QStringLiteral("12500");
    case FieldType::Date:
        return QStringLiteral("'2026-01-31'");
    default:
        return QStringLiteral("1");
    }
}

// An insert of a whole row, an update of each text field, and a delete: every index, CHECK and
// key of the table is used on the way.
QString writesOf(const TableDef& table)
{
    // Table and field names are double-quoted as SQL identifiers, so a name that is also an SQL
    // keyword still parses.
    const QString name = u'"' + QString::fromLatin1(table.name) + u'"';
    QStringList columns;
    QStringList values;
    QStringList updates;
    for (const FieldDef& field : table.fields) {
        columns << u'"' + QString::fromLatin1(field.name) + u'"';
        values << literalFor(field);
        // Only Text fields are updated, each set to 'Y'. A table with no Text field gets just the
        // insert and the delete.
        if (field.type == FieldType::Text)
            updates << columns.back() + u" = 'Y'";
    }
    // Example: table T with fields A (Text) and B (Money) gives INSERT INTO "T" ("A", "B") VALUES
    // ('x', 12500); UPDATE "T" SET "A" = 'Y'; DELETE FROM "T";.
    QString sql = u"INSERT INTO " + name + u" (" + columns.join(u", ") + u") VALUES (" +
                  values.join(u", ") + u");\n";
    if (!updates.isEmpty())
        sql += u"UPDATE " + name + u" SET " + updates.join(u", ") + u";\n";
    return sql + u"DELETE FROM " + name + u";\n";
}

} // namespace

TEST(OpenBooks, TheSqliteShellWritesEveryTable)
{
    testsupport::TestBooks books;
    // All tables are written inside one transaction. With -bail, a failing statement ends the
    // shell before COMMIT.
    QString sql = QStringLiteral("BEGIN;\n");
    for (const TableDef& table : allTables())
        sql += writesOf(table);
    sql += u"COMMIT;\n";
    const ShellRun run = sqliteShell(books.databasePath(), sql);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    // The exit code alone is not enough: any text on standard error, such as a warning, also fails
    // the test.
    EXPECT_EQ(run.err, QString());
    // Once the shell has written through every table, the program's own schema and integrity
    // checks must still find nothing.
    EXPECT_EQ(checkSchema(books.db()), QStringList());
    EXPECT_EQ(checkIntegrity(books.db()), QStringList());
}

TEST(OpenBooks, TheSqliteShellCannotWriteTextIntoAMoneyField)
{
    testsupport::TestBooks books;
    const ShellRun run = sqliteShell(
        books.databasePath(),
        QStringLiteral("INSERT INTO JVDet (JVID, Seq, GLAmount) VALUES (1, 1, 'abc');\n"));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(u"CHECK constraint failed: money:JVDet.GLAmount"))
        << qPrintable(run.err);
}

TEST(OpenBooks, EveryMoneyFieldRefusesAnythingButAnInteger)
{
    testsupport::TestBooks books;
    Database& db = books.db();
    struct Wrong {
        const char* what;
        QVariant value;
    };
    // Three values that are not whole integers: plain text, a real number with a fraction, and
    // text that reads as a fractional number.
    const Wrong wrongs[] = {
        {"text", QStringLiteral("abc")},
        {"a fraction of the smallest unit", 1.5},
        {"a number written as text with a fraction", QStringLiteral("12.5")},
    };
    int checked = 0;
    for (const TableDef& table : allTables()) {
        for (const FieldDef* field : table.moneyFields()) {
            QStringList columns;
            QStringList parameters;
            // Each primary-key column gets the literal 1, so the insert supplies a whole key and
            // only the money field is bound.
            for (const char* key : table.primaryKey) {
                columns << QString::fromLatin1(key);
                parameters << QStringLiteral("1");
            }
            columns << QString::fromLatin1(field->name);
            parameters << QStringLiteral("?");
            // Example: for JVDet with key (JVID, Seq) and money field GLAmount, this builds INSERT
            // INTO JVDet (JVID, Seq, GLAmount) VALUES (1, 1, ?).
            const QString insert = u"INSERT INTO " + QString::fromLatin1(table.name) + u" (" +
                                   columns.join(u", ") + u") VALUES (" + parameters.join(u", ") +
                                   u')';
            for (const Wrong& wrong : wrongs) {
                SCOPED_TRACE(std::string(table.name) + "." + field->name + ": " + wrong.what);
                Query statement = db.query(insert);
                statement.bind(1, wrong.value);
                try {
                    statement.exec();
                    ADD_FAILURE() << "accepted";
                } catch (const StoreError& error) {
                    // The store must report the CHECK failure as InvalidValue and name the field,
                    // not raise a general store error.
                    EXPECT_EQ(error.kind(), StoreError::Kind::InvalidValue);
                    EXPECT_EQ(error.field(), QString::fromLatin1(field->name));
                }
            }
            // The same statement with the integer 12500 must insert one row. This shows the
            // refusals came from the value and not from the rest of the statement. The delete then
            // frees key 1 for the table's next money field.
            Query whole = db.query(insert);
            whole.bindInteger(1, 12500);
            EXPECT_EQ(whole.exec(), 1) << table.name << "." << field->name;
            db.execute(u"DELETE FROM " + QString::fromLatin1(table.name));
            ++checked;
        }
    }
    // The expected number of money fields across all tables. A table whose moneyFields came back
    // short would change this count.
    EXPECT_EQ(checked, 60);

    // Updates are checked as well as inserts, and the user's message names both the table and the
    // field.
    db.execute(QStringLiteral("INSERT INTO JVDet (JVID, Seq, GLAmount) VALUES (1, 1, 100)"));
    Query text = db.query(QStringLiteral("UPDATE JVDet SET GLAmount = 'abc'"));
    try {
        text.exec();
        FAIL() << "accepted";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("The value for JVDet.GLAmount must be an amount."));
    }
}
