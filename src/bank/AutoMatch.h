#pragma once

// Proposing matches between a statement's lines and the bank's book entries. The proposal is an
// assignment over all candidates at once, so the order of the lines changes nothing, and it
// leaves a line or an entry to the person wherever two candidates are equally good. In turn:
//   1. the same amount and the entry's cheque number in the line's reference (or its text);
//   2. the same amount within a date window, with the entry's party named in the line;
//   3. the same amount within the date window, where the line and the entry have no other
//      candidate at all;
//   4. a deposit of several payments: the one set of payments within the window before the
//      line that adds up to it, searched up to a bounded number of payments.

#include "BookEntries.h"

#include <vector>

namespace bank {

struct MatchLine {
    int seq = 0;
    QDate date;
    core::Money amount;
    QString reference;
    QString text;
    QString counterparty;
};

struct ProposedMatch {
    int seq = 0;
    std::vector<EntryRef> entries; // in key order

    bool operator==(const ProposedMatch&) const = default;
};

struct MatchSettings {
    int dateWindowDays = 10;    // a cheque clears, a deposit is credited, within this
    int depositPayments = 5;    // the most payments one deposit is taken to hold
    int depositCandidates = 16; // payments looked at for one deposit, the nearest first
    int searchSteps = 50000;    // subsets tried for one deposit before giving up on it
};

// The matches proposed, by line.
std::vector<ProposedMatch> proposeMatches(const std::vector<MatchLine>& lines,
                                          const std::vector<BookEntry>& entries,
                                          const MatchSettings& settings = {});

} // namespace bank
