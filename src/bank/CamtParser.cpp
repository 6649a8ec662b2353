/*
 * Reads a CAMT.053 file into statements in two passes. readXml turns the decoded text into a
 * MarkupNode tree that keeps each element's line, and parseCamt053 checks the document's namespace
 * before handing every Stmt under BkToCstmrStmt to statementsOf with camtStatement. camtStatement
 * reads the account, the Bal elements and then each Ntry through camtLine, which uses camtAmount,
 * camtDate and readDetails. Every reader shares one FirstProblem: a failing step hands its problem
 * to refuse and yields none, and each caller then gives up with none too.
 */
#include "CamtParser.h"

#include "BankMessages.h"
#include "FirstProblem.h"
#include "MarkupNode.h"
#include "StatementText.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace bank {

namespace {

// The reader counts one line past a final line break; a file cut short is named by its last line.
int lineOf(const QXmlStreamReader& reader, const QString& text)
{
    // Counts the text's lines. For example, "a\nb\n" and "a\nb" both count 2; empty text counts 1,
    // so the clamp below always has a top of at least 1.
    const qint64 lines = text.count(u'\n') + (text.endsWith(u'\n') ? 0 : 1);
    return static_cast<int>(std::clamp<qint64>(reader.lineNumber(), 1, std::max<qint64>(lines, 1)));
}

// The whole document as a tree, or the line where the XML breaks off. The text is already
// decoded, so the reader keeps to it whatever the declaration says.
std::optional<StatementProblem> readXml(const QString& text, MarkupNode& root,
                                        QString& rootNamespace)
{
    QXmlStreamReader reader(text);
    // A stack of the elements still open, with the root holder at the bottom so the document
    // element becomes its child. A pointer into a children vector stays valid because only the
    // innermost open element gets new children; its earlier siblings are already closed and
    // popped.
    std::vector<MarkupNode*> open{&root};
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Only the holder is open, so this start tag is the document element; its namespace is
            // what parseCamt053 checks.
            if (open.size() == 1)
                rootNamespace = reader.namespaceUri().toString();
            MarkupNode node;
            node.name = reader.name().toString();
            node.line = lineOf(reader, text);
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                node.attributes.insert(attribute.name().toString(), attribute.value().toString());
            open.back()->children.push_back(std::move(node));
            open.push_back(&open.back()->children.back());
        } else if (token == QXmlStreamReader::EndElement) {
            open.pop_back();
        } else if (token == QXmlStreamReader::Characters && open.size() > 1) {
            open.back()->text += reader.text();
        }
    }
    // An error ends the loop early; the partial tree is left unused because the caller gets the
    // problem instead.
    if (reader.hasError())
        return problemAt(lineOf(reader, text), messages::damagedXml(reader.errorString()));
    return std::nullopt;
}

// Takes Dt under the field, or DtTm when there is no Dt. A DtTm keeps only its first ten
// characters, the yyyy-MM-dd part, so its time is ignored. A missing field is blamed on the
// owner's line; a field without either child is blamed on the field's own line.
std::optional<QDate> camtDate(const MarkupNode& owner, QStringView field, FirstProblem& reading)
{
    const MarkupNode* holder = owner.child(field);
    const MarkupNode* node = holder ? holder->child(u"Dt") : nullptr;
    if (holder && !node)
        node = holder->child(u"DtTm");
    if (!node)
        return reading.refuse<QDate>(problemAt(holder ? holder->line : owner.line,
                                               messages::fieldMissing(field.toString())));
    const QString text = node->text.trimmed();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    if (!date.isValid())
        return reading.refuse<QDate>(problemAt(node->line, messages::notADate(text)));
    return date;
}

// Amt with its CdtDbtInd beside it: money into the account positive.
std::optional<core::Money> camtAmount(const MarkupNode& owner, FirstProblem& reading)
{
    const MarkupNode* amountNode = owner.child(u"Amt");
    if (!amountNode)
        return reading.refuse<core::Money>(
            problemAt(owner.line, messages::fieldMissing(QStringLiteral("Amt"))));
    const QString text = amountNode->text.trimmed();
    const std::optional<core::Money> amount = moneyFromDecimal(text, u'.');
    // A minus sign is refused because CdtDbtInd alone gives the sign: Amt 12.50 with DBIT becomes
    // -12.50. A missing indicator reads as an empty mark and is refused below.
    if (!amount || text.startsWith(u'-'))
        return reading.refuse<core::Money>(
            problemAt(amountNode->line, messages::notAnAmount(text)));
    const MarkupNode* indicator = owner.child(u"CdtDbtInd");
    const QString mark = indicator ? indicator->text.trimmed() : QString();
    if (mark == u"CRDT")
        return *amount;
    if (mark == u"DBIT")
        return -*amount;
    return reading.refuse<core::Money>(
        problemAt(indicator ? indicator->line : owner.line, messages::unknownCreditDebit(mark)));
}

QString partyName(const MarkupNode& parties, QStringView role)
{
    const MarkupNode* party = parties.child(role);
    if (!party)
        return QString();
    // Up to version 7 the name sits in the party; from 8 on inside Pty.
    const QString name = party->textAt(u"Nm");
    return name.isEmpty() ? party->textAt(u"Pty/Nm") : name;
}

QString notProvidedAsEmpty(const QString& reference)
{
    return reference == u"NOTPROVIDED" ? QString() : reference;
}

// Reference and counterparty come only from the first TxDtls, while the Ustrd remittance texts of
// every TxDtls are joined with spaces.
void readDetails(const MarkupNode& entry, StatementLine& line)
{
    QStringList texts;
    bool first = true;
    for (const MarkupNode* details : entry.descendantsNamed(u"TxDtls")) {
        if (first) {
            // A cheque number wins over EndToEndId, and the NOTPROVIDED placeholder reads as no
            // reference.
            line.reference = details->textAt(u"Refs/ChqNb");
            if (line.reference.isEmpty())
                line.reference = notProvidedAsEmpty(details->textAt(u"Refs/EndToEndId"));
            if (const MarkupNode* parties = details->child(u"RltdPties"))
                line.counterparty =
                    partyName(*parties, line.amount.tenThousandths() >= 0 ? u"Dbtr" : u"Cdtr");
            first = false;
        }
        if (const MarkupNode* remittance = details->child(u"RmtInf")) {
            for (const MarkupNode* unstructured : remittance->childrenNamed(u"Ustrd"))
                texts.append(unstructured->text.trimmed());
        }
    }
    line.text = texts.join(u' ').simplified();
    // With no remittance text the entry's AddtlNtryInf stands in.
    if (line.text.isEmpty())
        line.text = entry.textAt(u"AddtlNtryInf");
}

std::optional<StatementLine> camtLine(const MarkupNode& entry, FirstProblem& reading)
{
    const std::optional<core::Money> amount = camtAmount(entry, reading);
    // The booking date is used when present, else the value date; both readers run first, so one
    // call can refuse twice.
    const std::optional<QDate> date =
        camtDate(entry, entry.child(u"BookgDt") ? u"BookgDt" : u"ValDt", reading);
    if (!amount || !date)
        return std::nullopt;
    StatementLine line;
    line.amount = *amount;
    line.date = *date;
    line.fileLine = entry.line;
    line.bankId = presentText(entry.textAt(u"AcctSvcrRef"));
    readDetails(entry, line);
    return line;
}

bool readBalance(const MarkupNode& balance, Statement& statement, FirstProblem& reading)
{
    const QString code = balance.textAt(u"Tp/CdOrPrtry/Cd");
    // PRCD counts as an opening balance like OPBD; any other code is skipped and does not fail the
    // statement.
    const bool opening = code == u"OPBD" || code == u"PRCD";
    const bool closing = code == u"CLBD";
    if (!opening && !closing)
        return true;
    const std::optional<core::Money> amount = camtAmount(balance, reading);
    const std::optional<QDate> date = camtDate(balance, u"Dt", reading);
    if (!amount || !date)
        return false;
    // child(u"Amt") cannot be null here because camtAmount has just read it. The account's Ccy
    // comes first; a balance's Ccy is taken only when the account has none.
    if (statement.currency.isEmpty())
        statement.currency = balance.child(u"Amt")->attributes.value(QStringLiteral("Ccy"));
    // The first opening balance is kept, while each later closing balance replaces the one before
    // and also sets the statement's date.
    if (opening && !statement.openingBalance) {
        statement.openingBalance = *amount;
    } else if (closing) {
        statement.closingBalance = *amount;
        statement.closingBalanceLine = balance.child(u"Amt")->line;
        statement.date = *date;
    }
    return true;
}

std::optional<Statement> camtStatement(const MarkupNode& node, FirstProblem& reading)
{
    Statement statement;
    statement.number = node.textAt(u"Id");
    // The IBAN is tried first, then an Othr identifier; a statement with neither is refused.
    statement.accountId = node.textAt(u"Acct/Id/IBAN");
    if (statement.accountId.isEmpty())
        statement.accountId = node.textAt(u"Acct/Id/Othr/Id");
    if (statement.accountId.isEmpty())
        return reading.refuse<Statement>(
            problemAt(node.line, messages::fieldMissing(QStringLiteral("Acct/Id"))));
    statement.currency = node.textAt(u"Acct/Ccy");
    for (const MarkupNode* balance : node.childrenNamed(u"Bal")) {
        if (!readBalance(*balance, statement, reading))
            return std::nullopt;
    }
    for (const MarkupNode* entry : node.childrenNamed(u"Ntry")) {
        std::optional<StatementLine> line = camtLine(*entry, reading);
        if (!line)
            return std::nullopt;
        statement.lines.push_back(std::move(*line));
    }
    // Without a closing balance the date falls back to FrToDt/ToDtTm, else CreDtTm; when neither
    // is there the date stays invalid.
    if (!statement.date.isValid()) {
        const QString until = node.textAt(u"FrToDt/ToDtTm");
        const QString created = node.textAt(u"CreDtTm");
        statement.date =
            QDate::fromString((until.isEmpty() ? created : until).left(10), Qt::ISODate);
    }
    return statement;
}

bool isSupportedNamespace(const QString& nameSpace)
{
    // Accepts only camt.053.001 versions 02 to 08 and nothing else in the namespace.
    static const QRegularExpression camt053(
        QStringLiteral(R"(^urn:iso:std:iso:20022:tech:xsd:camt\.053\.001\.0[2-8]$)"));
    return camt053.match(nameSpace).hasMatch();
}

} // namespace

StatementParse parseCamt053(const QByteArray& bytes)
{
    // The bytes are decoded by the encoding the XML declaration names, so readXml sees plain text.
    const QString text = decodeStatementText(bytes, xmlDeclaredEncoding(bytes));
    MarkupNode root;
    QString nameSpace;
    if (std::optional<StatementProblem> problem = readXml(text, root, nameSpace))
        return StatementParse::refused(std::move(*problem));
    const MarkupNode* document = root.children.empty() ? nullptr : &root.children.front();
    if (!document || !isSupportedNamespace(nameSpace))
        return StatementParse::refused(
            problemAt(document ? document->line : 1, messages::notCamt053(nameSpace)));
    const MarkupNode* message = document->child(u"BkToCstmrStmt");
    // Without BkToCstmrStmt an empty list of statements goes on to statementsOf.
    return statementsOf(message ? message->childrenNamed(u"Stmt")
                                : std::vector<const MarkupNode*>(),
                        camtStatement);
}

} // namespace bank
