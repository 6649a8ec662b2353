#pragma once

// OFX statements: OFX 1 (SGML, a header of "KEY:VALUE" lines, values whose tags are never
// closed), OFX 2 (XML) and Quicken's QFX (OFX with Intuit's extra tags). Each bank or credit card
// statement response of the file is one statement; LEDGERBAL is its closing balance. OFX states
// no opening balance: the caller supplies it and checks the lines with balanceProblem.

#include "StatementParse.h"

#include <QByteArray>

namespace bank {

StatementParse parseOfx(const QByteArray& bytes);

} // namespace bank
