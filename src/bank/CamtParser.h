#pragma once

// ISO 20022 bank-to-customer statements, CAMT.053 versions .001.02 to .001.08: every Stmt of the
// file is one statement, its OPBD (or PRCD) balance the opening and CLBD the closing one, every
// Ntry one line.

#include "StatementParse.h"

#include <QByteArray>

namespace bank {

StatementParse parseCamt053(const QByteArray& bytes);

} // namespace bank
