/*
 * Reads MT940 text in two passes. fieldsOf cuts the decoded lines into tagged fields, each with
 * its continuation lines and its first line number. Mt940Reader walks those fields in order, keeps
 * one statement open and moves it into `statements` when the next :20: or the end closes it.
 * balanceOf and lineOf report through the reader's FirstProblem, so the first bad field refuses
 * the whole file.
 */
#include "Mt940Parser.h"

#include "BankMessages.h"
#include "FirstProblem.h"
#include "StatementText.h"

#include <QRegularExpression>
#include <QStringList>

namespace bank {

namespace {

struct Field {
    QString tag;
    QStringList lines; // the field's text, its continuation lines after the first
    int line = 1;
};

// Tested on trimmed lines: '-' alone, or a line starting with '-}' or '{', separates messages.
// Untagged lines after it are dropped instead of joining the last field.
bool isMessageBoundary(const QString& line)
{
    return line == u"-" || line.startsWith(u"-}") || line.startsWith(u'{');
}

// The fields of the file in order; a boundary between messages ends the field before it.
std::vector<Field> fieldsOf(const QString& text)
{
    // A tag is two digits and an optional capital letter between colons at the very start of the
    // line, as in :61: or :28C:. The text after the tag is the field's first line.
    static const QRegularExpression tagLine(QStringLiteral(R"(^:(\d\d[A-Z]?):(.*)$)"));
    std::vector<Field> fields;
    bool inField = false;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QRegularExpressionMatch match = tagLine.match(line);
        if (match.hasMatch()) {
            fields.push_back({match.captured(1), {match.captured(2)}, static_cast<int>(i + 1)});
            inField = true;
        } else if (isMessageBoundary(line.trimmed())) {
            inField = false;
        } else if (inField && !line.trimmed().isEmpty()) {
            fields.back().lines.append(line);
        }
    }
    return fields;
}

// Two-digit years read as the program reads them everywhere: 00..49 are 2000..2049.
QDate dateFromYyMmDd(QStringView digits)
{
    // The six digits are YYMMDD: yy 49 gives 2049 and yy 50 gives 1950. An impossible month or day
    // gives an invalid QDate, which the callers refuse as notADate.
    const int yy = digits.first(2).toInt();
    return QDate(yy < 50 ? 2000 + yy : 1900 + yy, digits.sliced(2, 2).toInt(),
                 digits.sliced(4, 2).toInt());
}

std::optional<core::Money> mt940Amount(QStringView text)
{
    return moneyFromDecimal(text, u',');
}

struct Balance {
    core::Money amount;
    QDate date;
    QString currency;
};

std::optional<Balance> balanceOf(const Field& field, FirstProblem& reading)
{
    // The pattern is a mark, six date digits, a three-letter currency and an amount with a decimal
    // comma, read from all the field's lines joined without separators. For example D, the date,
    // EUR and 100,00 give a balance of -100,00.
    static const QRegularExpression shape(QStringLiteral(R"(^([CD])(\d{6})([A-Z]{3})([\d,]+)$)"));
    const QString text = field.lines.join(QString()).trimmed();
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return reading.refuse<Balance>(
            problemAt(field.line, messages::mt940NotABalance(field.tag, text)));
    const QDate date = dateFromYyMmDd(match.capturedView(2));
    if (!date.isValid())
        return reading.refuse<Balance>(
            problemAt(field.line, messages::notADate(match.captured(2))));
    const std::optional<core::Money> amount = mt940Amount(match.capturedView(4));
    if (!amount)
        return reading.refuse<Balance>(
            problemAt(field.line, messages::notAnAmount(match.captured(4))));
    return Balance{match.captured(1) == u"D" ? -*amount : *amount, date, match.captured(3)};
}

// The booking date beside a value date: its year is the value date's, unless the two lie on
// either side of a new year.
QDate entryDate(const QDate& valueDate, QStringView mmdd)
{
    // Only the December and January pair moves the year. A January value date with a December
    // entry gives the year before; a December value date with a January entry gives the year
    // after.
    const int month = mmdd.first(2).toInt();
    int year = valueDate.year();
    if (month == 12 && valueDate.month() == 1)
        --year;
    else if (month == 1 && valueDate.month() == 12)
        ++year;
    return QDate(year, month, mmdd.sliced(2, 2).toInt());
}

std::optional<StatementLine> lineOf(const Field& field, FirstProblem& reading)
{
    // value date, entry date, mark, funds code, amount, type, references
    static const QRegularExpression shape(QStringLiteral(
        R"(^(\d{6})(\d{4})?(RC|RD|C|D)([A-Z])?(\d[\d,]*)?([A-Z][A-Z0-9]{3})?(.*)$)"));
    // The first line holds the line's fields. Lines after it become the line's text unless a
    // following :86: replaces it.
    const QString first = field.lines.front().trimmed();
    const QRegularExpressionMatch match = shape.match(first);
    if (!match.hasMatch())
        return reading.refuse<StatementLine>(problemAt(field.line, messages::mt940NotALine(first)));
    const QDate valueDate = dateFromYyMmDd(match.capturedView(1));
    const QDate date =
        match.hasCaptured(2) ? entryDate(valueDate, match.capturedView(2)) : valueDate;
    if (!valueDate.isValid() || !date.isValid())
        return reading.refuse<StatementLine>(
            problemAt(field.line, messages::notADate(match.captured(1) + match.captured(2))));
    if (!match.hasCaptured(5))
        return reading.refuse<StatementLine>(
            problemAt(field.line, messages::Mt940LineWithoutAmount));
    const std::optional<core::Money> amount = mt940Amount(match.capturedView(5));
    if (!amount)
        return reading.refuse<StatementLine>(
            problemAt(field.line, messages::notAnAmount(match.captured(5))));
    const QString mark = match.captured(3);
    // A reversed credit takes money out, a reversed debit puts it back.
    const bool intoAccount = mark == u"C" || mark == u"RD";

    StatementLine line;
    line.date = date;
    // So C and RD amounts come in positive, and D and RC amounts come in negative.
    line.amount = intoAccount ? *amount : -*amount;
    line.fileLine = field.line;
    const QString references = match.captured(7);
    // The references split at '//' into the customer's and the bank's. 'NONREF//XYZ' leaves
    // reference empty and hands 'XYZ' to presentText for bankId.
    const qsizetype split = references.indexOf(u"//");
    const QString customerReference = (split < 0 ? references : references.first(split)).trimmed();
    if (customerReference != u"NONREF")
        line.reference = customerReference;
    if (split >= 0)
        line.bankId = presentText(references.sliced(split + 2));
    line.text = field.lines.mid(1).join(u' ').simplified();
    return line;
}

// German banks structure :86: as a transaction code and subfields "?NN": ?20 to ?29 and ?60 to
// ?63 the purpose, ?32 and ?33 the other party's name.
bool readStructuredInformation(const QString& joined, StatementLine& line)
{
    static const QRegularExpression structured(QStringLiteral(R"(^\d{3}\?\d\d)"));
    // Text that does not start with three digits and a '?NN' subfield is left for readInformation
    // to read as plain text.
    if (!structured.match(joined).hasMatch())
        return false;
    static const QRegularExpression subfield(QStringLiteral(R"(\?(\d\d)([^?]*))"));
    QStringList purpose;
    QStringList name;
    // Scanning starts after the three-digit code, and each subfield runs to the next '?'. For
    // example '?20ABC?21DEF?32XY?33Z' gives the text 'ABC DEF' and the counterparty 'XYZ', because
    // name parts are joined with no space. Other codes are ignored.
    for (const QRegularExpressionMatch& part : subfield.globalMatch(joined.sliced(3))) {
        const int code = part.captured(1).toInt();
        const QString value = part.captured(2).trimmed();
        if ((code >= 20 && code <= 29) || (code >= 60 && code <= 63))
            purpose.append(value);
        else if (code == 32 || code == 33)
            name.append(value);
    }
    line.text = purpose.join(u' ').simplified();
    line.counterparty = name.join(QString()).simplified();
    return true;
}

void readInformation(const Field& field, StatementLine& line)
{
    // Lines are joined with nothing for the structured reading, so a subfield broken across lines
    // reads as one value. Plain text joins the lines with spaces.
    if (readStructuredInformation(field.lines.join(QString()), line))
        return;
    line.text = field.lines.join(u' ').simplified();
}

class Mt940Reader {
public:
    std::optional<StatementProblem> read(const std::vector<Field>& fields)
    {
        for (const Field& field : fields) {
            if (!readField(field))
                return m_reading.problem;
        }
        finishStatement();
        return std::nullopt;
    }

    std::vector<Statement> statements;

private:
    bool readField(const Field& field)
    {
        // :20: closes any open statement and starts the next one, numbered by this field until a
        // :28C: or :28: replaces the number.
        if (field.tag == u"20") {
            finishStatement();
            m_current = Statement();
            m_current->number = field.lines.join(QString()).trimmed();
            return true;
        }
        // A field before the first :20: refuses the file. refuse<bool> is called only to record
        // why.
        if (!m_current) {
            m_reading.refuse<bool>(problemAt(field.line, messages::Mt940OutsideStatement));
            return false;
        }
        Statement& statement = *m_current;
        const QString text = field.lines.join(QString()).trimmed();
        if (field.tag == u"25") {
            statement.accountId = text;
        } else if (field.tag == u"28C" || field.tag == u"28") {
            statement.number = text;
        } else if (field.tag == u"60F" || field.tag == u"60M") {
            // The opening balance gives the currency; the closing balance supplies it only when
            // none was set before. The statement's date is the date of the last :62: read.
            const std::optional<Balance> balance = balanceOf(field, m_reading);
            if (!balance)
                return false;
            statement.openingBalance = balance->amount;
            statement.currency = balance->currency;
        } else if (field.tag == u"62F" || field.tag == u"62M") {
            const std::optional<Balance> balance = balanceOf(field, m_reading);
            if (!balance)
                return false;
            statement.closingBalance = balance->amount;
            statement.closingBalanceLine = field.line;
            statement.date = balance->date;
            if (statement.currency.isEmpty())
                statement.currency = balance->currency;
        } else if (field.tag == u"61") {
            std::optional<StatementLine> line = lineOf(field, m_reading);
            if (!line)
                return false;
            statement.lines.push_back(std::move(*line));
            m_lineOpen = true;
            return true;
        } else if (field.tag == u"86" && m_lineOpen) {
            readInformation(field, statement.lines.back());
        }
        // Every field except :61: closes the line, so a second :86: in a row is ignored.
        m_lineOpen = false;
        return true;
    }

    void finishStatement()
    {
        if (m_current)
            statements.push_back(std::move(*m_current));
        m_current.reset();
        m_lineOpen = false;
    }

    std::optional<Statement> m_current;
    bool m_lineOpen = false;
    FirstProblem m_reading;
};

} // namespace

StatementParse parseMt940(const QByteArray& bytes, const QString& charset)
{
    const QString text = decodeStatementText(bytes, charset);
    Mt940Reader reader;
    // The reader stops at the first bad field, and none of the statements read until then are
    // returned.
    if (std::optional<StatementProblem> problem = reader.read(fieldsOf(text)))
        return StatementParse::refused(std::move(*problem));
    return checkedStatements(std::move(reader.statements));
}

} // namespace bank
