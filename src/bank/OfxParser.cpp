/*
 * Reads OFX files in three steps. ofxCharset picks the text encoding from the header or the XML
 * declaration, and OfxReader turns the body into a MarkupNode tree while counting lines. Each
 * STMTRS or CCSTMTRS element in the tree is then read as one statement by ofxStatement. The
 * statement readers share one FirstProblem through statementsOf, so the first missing or
 * unreadable field refuses the file.
 */
#include "OfxParser.h"

#include "BankMessages.h"
#include "FirstProblem.h"
#include "MarkupNode.h"
#include "StatementText.h"

#include <QStringList>

#include <iterator>
#include <utility>

namespace bank {

namespace {

// The character set of an OFX 1 header ("ENCODING:UTF-8", "CHARSET:1252") or of OFX 2's XML
// declaration.
QString ofxCharset(const QByteArray& bytes)
{
    // The header is everything before the first '<'. With no '<' at all, the whole file counts as
    // header.
    const qsizetype bodyAt = bytes.indexOf('<');
    const QByteArray head = bytes.left(bodyAt < 0 ? bytes.size() : bodyAt);
    // An XML declaration within the first 400 bytes takes precedence over header lines. Without a
    // declared encoding, UTF-8 is assumed.
    if (bytes.left(400).contains("<?xml")) {
        const QString declared = xmlDeclaredEncoding(bytes);
        return declared.isEmpty() ? QStringLiteral("UTF-8") : declared;
    }
    QString encoding;
    QString charset;
    for (const QByteArray& rawLine : head.split('\n')) {
        // Header lines split at their first ':', and keys are compared upper-cased, so
        // 'charset:1252' counts too.
        const QString line = QString::fromLatin1(rawLine).trimmed();
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = line.first(colon).trimmed().toUpper();
        const QString value = line.sliced(colon + 1).trimmed();
        if (key == u"ENCODING")
            encoding = value;
        else if (key == u"CHARSET")
            charset = value;
    }
    // ENCODING UTF-8 takes precedence over CHARSET. Otherwise a CHARSET other than NONE is used,
    // and with neither the text is read as windows-1252.
    if (encoding.compare(u"UTF-8", Qt::CaseInsensitive) == 0)
        return encoding;
    if (!charset.isEmpty() && charset.compare(u"NONE", Qt::CaseInsensitive) != 0)
        return charset;
    return QStringLiteral("windows-1252");
}

QString withoutEntities(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a '&' with a ';' at most ten characters later is a candidate entity; anything else
        // is copied as it stands.
        const qsizetype end = text[i] == u'&' ? text.indexOf(u';', i) : -1;
        if (end < 0 || end - i > 10) {
            plain.append(text[i]);
            continue;
        }
        const QString name = text.sliced(i + 1, end - i - 1);
        QChar c;
        if (name == u"amp")
            c = u'&';
        else if (name == u"lt")
            c = u'<';
        else if (name == u"gt")
            c = u'>';
        else if (name == u"quot")
            c = u'"';
        else if (name == u"apos")
            c = u'\'';
        else if (name.startsWith(u"#x"))
            c = QChar(name.sliced(2).toUShort(nullptr, 16));
        else if (name.startsWith(u'#'))
            c = QChar(name.sliced(1).toUShort());
        // An unknown name, or a numeric reference that fails to parse or is zero, leaves c null,
        // and the '&' is copied as ordinary text. For example '&#x41;' becomes 'A' while '&foo;'
        // stays as it is.
        if (c.isNull()) {
            plain.append(text[i]);
            continue;
        }
        plain.append(c);
        // Jumps to the ';' so that the loop's increment resumes after the entity.
        i = end;
    }
    return plain;
}

// Reads the body (from the first '<') into a tree. A tag followed by text is a value whose
// closing tag is optional (OFX 1 leaves it out, OFX 2 writes it); a tag followed by another tag
// opens an aggregate, which must be closed.
class OfxReader {
public:
    explicit OfxReader(const QString& text)
        : m_text(text)
    {}

    std::optional<StatementProblem> read(MarkupNode& root)
    {
        // `open` holds the chain of unclosed elements, with the root at the bottom, never popped.
        // lastValue names the element that text has just closed, so that a matching closing tag
        // right after it is skipped.
        std::vector<MarkupNode*> open{&root};
        QString lastValue;
        qsizetype at = m_text.indexOf(u'<');
        // Lines before the body are counted first, so node lines follow the file's own numbering.
        countLinesTo(at < 0 ? m_text.size() : at);
        while (at >= 0 && at < m_text.size()) {
            if (m_text[at] != u'<') {
                const qsizetype next = m_text.indexOf(u'<', at);
                const qsizetype end = next < 0 ? m_text.size() : next;
                const QString value = m_text.sliced(at, end - at).trimmed();
                // Text closes the innermost open element as a value. For example '<TRNAMT>-5.00'
                // sets that element's text and pops it, and a following '</TRNAMT>' is skipped
                // through lastValue. Blank text, and text directly under the root, change nothing.
                if (!value.isEmpty() && open.size() > 1) {
                    open.back()->text = withoutEntities(value);
                    lastValue = open.back()->name;
                    open.pop_back();
                }
                countLinesTo(end);
                at = end;
                continue;
            }
            const qsizetype close = m_text.indexOf(u'>', at);
            if (close < 0)
                return problemAt(lastLine(), messages::endsInside(open.back()->name));
            const QString tag = m_text.sliced(at + 1, close - at - 1).trimmed();
            // The line of the '<' is kept before counting past the tag, so a tag spread over
            // several lines reports its first line.
            const int tagLine = m_line;
            countLinesTo(close + 1);
            at = close + 1;
            // Processing instructions, the XML declaration, and anything starting with '!' are
            // skipped without a node.
            if (tag.startsWith(u'?') || tag.startsWith(u'!'))
                continue;
            if (tag.startsWith(u'/')) {
                const QString name = tag.sliced(1).trimmed();
                if (name == lastValue) {
                    lastValue.clear();
                    continue;
                }
                lastValue.clear();
                if (std::optional<StatementProblem> problem = closeAggregate(open, name, tagLine))
                    return problem;
                continue;
            }
            lastValue.clear();
            MarkupNode node;
            // Attributes after the first word are left out of the name. A self-closing '<X/>' is
            // added as a child but is never opened.
            node.name = tag.section(u' ', 0, 0);
            node.line = tagLine;
            const bool empty = tag.endsWith(u'/');
            if (empty && node.name.endsWith(u'/'))
                node.name.chop(1);
            open.back()->children.push_back(std::move(node));
            if (!empty)
                open.push_back(&open.back()->children.back());
        }
        // Anything still open at the end refuses the file. The error names the innermost open
        // element that has children, so an empty value left open is passed over in favour of the
        // aggregate around it.
        if (open.size() > 1)
            return problemAt(lastLine(), messages::endsInside(innermostAggregate(open)));
        return std::nullopt;
    }

private:
    // Values without text (an empty <MEMO>) look like aggregates that are never closed: the
    // closing tag of the aggregate around them closes them too, and what was read as inside
    // them goes back to the aggregate beside them, innermost first.
    static std::optional<StatementProblem> closeAggregate(std::vector<MarkupNode*>& open,
                                                          const QString& name, int line)
    {
        // Searches from the top down to, but not including, the root. For
        // '<STMTTRN><MEMO><NAME>X</STMTTRN>' the stack is root, STMTTRN, MEMO. NAME, read inside
        // MEMO, moves up beside MEMO in STMTTRN, and the stack shrinks to the root.
        for (std::size_t i = open.size(); i-- > 1;) {
            if (open[i]->name != name)
                continue;
            for (std::size_t k = open.size() - 1; k > i; --k) {
                std::vector<MarkupNode> lifted = std::exchange(open[k]->children, {});
                std::vector<MarkupNode>& siblings = open[k - 1]->children;
                siblings.insert(siblings.end(), std::make_move_iterator(lifted.begin()),
                                std::make_move_iterator(lifted.end()));
            }
            open.resize(i);
            return std::nullopt;
        }
        return problemAt(line, messages::closingWithoutOpening(name));
    }

    static QString innermostAggregate(const std::vector<MarkupNode*>& open)
    {
        for (std::size_t i = open.size(); i-- > 1;) {
            if (!open[i]->children.empty())
                return open[i]->name;
        }
        return open.back()->name;
    }

    // m_counted only moves forward, so each character is looked at once and m_line is the line at
    // m_counted. A smaller end does nothing.
    void countLinesTo(qsizetype end)
    {
        for (; m_counted < end && m_counted < m_text.size(); ++m_counted) {
            if (m_text[m_counted] == u'\n')
                ++m_line;
        }
    }

    int lastLine() const
    {
        // A trailing newline ends the last line instead of starting an empty one, so 'a\nb\n' has
        // two lines.
        const int lines = static_cast<int>(m_text.count(u'\n')) + 1;
        return m_text.endsWith(u'\n') ? lines - 1 : lines;
    }

    const QString& m_text;
    qsizetype m_counted = 0;
    int m_line = 1;
};

std::optional<QDate> ofxDate(const MarkupNode& owner, const QString& field, FirstProblem& reading)
{
    const MarkupNode* node = owner.child(field);
    if (!node)
        return reading.refuse<QDate>(problemAt(owner.line, messages::fieldMissing(field)));
    const QString text = node->text.trimmed();
    // Only the first eight characters are read as yyyyMMdd, so time and zone suffixes are ignored.
    // Shorter text is refused as not a date.
    const QDate date = text.size() >= 8 ? QDate::fromString(text.first(8), u"yyyyMMdd") : QDate();
    if (!date.isValid())
        return reading.refuse<QDate>(problemAt(node->line, messages::notADate(text)));
    return date;
}

std::optional<core::Money> ofxAmount(const MarkupNode& owner, const QString& field,
                                     FirstProblem& reading)
{
    const MarkupNode* node = owner.child(field);
    if (!node)
        return reading.refuse<core::Money>(problemAt(owner.line, messages::fieldMissing(field)));
    const QString text = node->text.trimmed();
    // Some OFX writers of decimal-comma countries write the comma.
    std::optional<core::Money> amount = moneyFromDecimal(text, u'.');
    // A text that contains '.' is never retried with a comma. '12,50' fails with '.' and is then
    // read with ',' as the decimal mark.
    if (!amount && !text.contains(u'.'))
        amount = moneyFromDecimal(text, u',');
    if (!amount)
        return reading.refuse<core::Money>(problemAt(node->line, messages::notAnAmount(text)));
    return amount;
}

std::optional<StatementLine> ofxLine(const MarkupNode& transaction, FirstProblem& reading)
{
    // Both fields are read before either is checked. If both fail, FirstProblem keeps the date's
    // problem.
    const std::optional<QDate> date = ofxDate(transaction, QStringLiteral("DTPOSTED"), reading);
    const std::optional<core::Money> amount =
        ofxAmount(transaction, QStringLiteral("TRNAMT"), reading);
    if (!date || !amount)
        return std::nullopt;
    StatementLine line;
    line.date = *date;
    line.amount = *amount;
    line.fileLine = transaction.line;
    // CHECKNUM is preferred as the reference, then REFNUM. NAME, then PAYEE/NAME, gives the
    // counterparty, which also stands in as the text when MEMO is empty.
    line.bankId = presentText(transaction.textAt(u"FITID"));
    line.reference = transaction.textAt(u"CHECKNUM");
    if (line.reference.isEmpty())
        line.reference = transaction.textAt(u"REFNUM");
    line.counterparty = transaction.textAt(u"NAME");
    if (line.counterparty.isEmpty())
        line.counterparty = transaction.textAt(u"PAYEE/NAME");
    line.text = transaction.textAt(u"MEMO");
    if (line.text.isEmpty())
        line.text = line.counterparty;
    return line;
}

std::optional<Statement> ofxStatement(const MarkupNode& response, FirstProblem& reading)
{
    Statement statement;
    statement.currency = response.textAt(u"CURDEF");
    const MarkupNode* account = response.child(u"BANKACCTFROM");
    // Bank statements carry BANKACCTFROM and card statements carry CCACCTFROM. An empty or missing
    // ACCTID refuses the statement, pointing at the account element or else at the response.
    if (!account)
        account = response.child(u"CCACCTFROM");
    statement.accountId = account ? account->textAt(u"ACCTID") : QString();
    if (statement.accountId.isEmpty())
        return reading.refuse<Statement>(
            problemAt(account ? account->line : response.line,
                      messages::fieldMissing(QStringLiteral("ACCTID"))));
    if (const MarkupNode* list = response.child(u"BANKTRANLIST")) {
        for (const MarkupNode* transaction : list->childrenNamed(u"STMTTRN")) {
            std::optional<StatementLine> line = ofxLine(*transaction, reading);
            // One bad transaction refuses the whole statement; FirstProblem already holds the
            // reason.
            if (!line)
                return std::nullopt;
            statement.lines.push_back(std::move(*line));
        }
        if (list->child(u"DTEND")) {
            const std::optional<QDate> end = ofxDate(*list, QStringLiteral("DTEND"), reading);
            if (!end)
                return std::nullopt;
            // DTEND is optional, and a LEDGERBAL date read afterwards replaces it.
            statement.date = *end;
        }
    }
    if (const MarkupNode* ledger = response.child(u"LEDGERBAL")) {
        const std::optional<core::Money> balance =
            ofxAmount(*ledger, QStringLiteral("BALAMT"), reading);
        const std::optional<QDate> asOf = ofxDate(*ledger, QStringLiteral("DTASOF"), reading);
        if (!balance || !asOf)
            return std::nullopt;
        statement.closingBalance = *balance;
        // BALAMT is present here, because ofxAmount refuses when it is missing.
        statement.closingBalanceLine = ledger->child(u"BALAMT")->line;
        statement.date = *asOf;
    }
    return statement;
}

void collectResponses(const MarkupNode& node, std::vector<const MarkupNode*>& responses)
{
    for (const MarkupNode& inner : node.children) {
        // Responses are gathered depth-first in file order, and the search does not look inside a
        // response it has found.
        if (inner.name == u"STMTRS" || inner.name == u"CCSTMTRS")
            responses.push_back(&inner);
        else
            collectResponses(inner, responses);
    }
}

} // namespace

StatementParse parseOfx(const QByteArray& bytes)
{
    const QString text = decodeStatementText(bytes, ofxCharset(bytes));
    MarkupNode root;
    // A tree that does not close properly refuses the file before any statement is read.
    if (std::optional<StatementProblem> problem = OfxReader(text).read(root))
        return StatementParse::refused(std::move(*problem));
    std::vector<const MarkupNode*> responses;
    collectResponses(root, responses);
    return statementsOf(responses, ofxStatement);
}

} // namespace bank
