// The tables of bank statements and their reconciliation: the program's own, beyond the tables
// every company's books always had. They hold no lock number (a reconciliation locks its bank,
// not a table) and came with data version 4.

#include "Schema.h"

namespace store {

namespace {

constexpr FieldDef integer(const char* name)
{
    return FieldDef{name, FieldType::Int, 0};
}
constexpr FieldDef autoInc(const char* name)
{
    return FieldDef{name, FieldType::AutoInc, 0};
}
constexpr FieldDef smallInt(const char* name)
{
    return FieldDef{name, FieldType::Small, 0};
}
constexpr FieldDef text(const char* name, int length)
{
    return FieldDef{name, FieldType::Text, length};
}
constexpr FieldDef money(const char* name)
{
    return FieldDef{name, FieldType::Money, 0};
}
constexpr FieldDef boolean(const char* name)
{
    return FieldDef{name, FieldType::Bool, 0};
}
constexpr FieldDef date(const char* name)
{
    return FieldDef{name, FieldType::Date, 0};
}
constexpr FieldDef memo(const char* name)
{
    return FieldDef{name, FieldType::Memo, 0};
}

} // namespace

std::span<const TableDef> bankTables()
{
    static const std::vector<TableDef> tables = {
        // A statement of one bank as it was imported; its balances are those the file gave or
        // that were typed at import. Finished: reconciled, its matches fixed.
        TableDef{
            "BankStmt",
            {
                integer("BankStmtID"),
                integer("BankID"),
                date("StmtDate"),
                money("OpeningBal"),
                money("ClosingBal"),
                text("FileName", 255),
                date("ImportDate"),
                text("ImportedBy", 30),
                boolean("Finished"),
                date("FinishDate"),
                text("FinishedBy", 30),
            },
            {"BankStmtID"},
            {
                IndexDef{"BankIDStmtDate", {"BankID", "StmtDate", "BankStmtID"}, false, false},
            },
            {},
        },
        // Seq: the line's place in its statement. LineKey finds the line again in a later file
        // of the same bank, so that a line is kept once however often it is imported.
        TableDef{
            "BankStmtLine",
            {
                integer("BankStmtID"),
                integer("Seq"),
                integer("BankID"),
                date("LineDate"),
                money("Amount"),
                memo("LineText"),
                text("Reference", 255),
                text("Counterparty", 255),
                text("BankLineID", 255),
                memo("LineKey"),
            },
            {"BankStmtID", "Seq"},
            {
                IndexDef{"BankIDLineKey", {"BankID", "LineKey"}, true, false},
            },
            {},
        },
        // A book entry matched to a statement line: an AP cheque (ChequeID), an AR payment
        // (PaymentID) or a voucher's bank line (JVID, JVSeq); exactly one of them is set. A line
        // may take several entries (a deposit of several payments), an entry one line at most.
        TableDef{
            "BankMatch",
            {
                autoInc("BankMatchID"),
                integer("BankStmtID"),
                integer("Seq"),
                integer("ChequeID"),
                integer("PaymentID"),
                integer("JVID"),
                integer("JVSeq"),
            },
            {"BankMatchID"},
            {
                IndexDef{"ChequeID", {"ChequeID"}, true, false},
                IndexDef{"PaymentID", {"PaymentID"}, true, false},
                IndexDef{"JVIDJVSeq", {"JVID", "JVSeq"}, true, false},
                IndexDef{"BankStmtIDSeq", {"BankStmtID", "Seq"}, false, false},
            },
            {},
        },
        // How the bank writes its statements as CSV; columns counted from 1. AmountStyle: 0 one
        // signed column, 1 debit and credit columns, 2 an amount and a credit/debit mark.
        TableDef{
            "BankCsvLayout",
            {
                integer("BankID"),
                text("Encoding", 40),
                text("Delimiter", 1),
                text("Quote", 1),
                smallInt("HeaderRows"),
                smallInt("DateColumn"),
                text("DateFormat", 20),
                text("DecimalPoint", 1),
                text("ThousandsSep", 1),
                smallInt("AmountStyle"),
                smallInt("AmountColumn"),
                smallInt("DebitColumn"),
                smallInt("CreditColumn"),
                smallInt("IndicatorColumn"),
                text("CreditMark", 10),
                text("DebitMark", 10),
                smallInt("TextColumn"),
                smallInt("ReferenceColumn"),
                smallInt("CounterpartyColumn"),
                smallInt("BankLineIDColumn"),
                smallInt("BalanceColumn"),
                text("AccountNo", 40),
                text("CurrencyCode", 3),
            },
            {"BankID"},
            {},
            {},
        },
        // A statement line whose text contains TextContains becomes a voucher on GLAccountID;
        // a rule without a bank serves every bank.
        TableDef{
            "BankRule",
            {
                integer("BankRuleID"),
                integer("BankID"),
                text("TextContains", 60),
                integer("GLAccountID"),
            },
            {"BankRuleID"},
            {
                IndexDef{"BankID", {"BankID"}, false, false},
            },
            {},
        },
    };
    return tables;
}

} // namespace store
