#pragma once

// SWIFT MT940 customer statements: each :20: begins a statement; :25: is its account, :28C: its
// number, :60F:/:60M: the opening and :62F:/:62M: the closing balance, every :61: a line with the
// :86: information that follows it. MT940 declares no character set: the caller may name one
// (empty: UTF-8, falling back to Windows-1252).

#include "StatementParse.h"

#include <QByteArray>
#include <QString>

namespace bank {

StatementParse parseMt940(const QByteArray& bytes, const QString& charset = QString());

} // namespace bank
