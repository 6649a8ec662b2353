/*
 * Proposes which book entries a statement's lines pay, in tiers that each see only what the tiers
 * before left free. The number, party and alone tiers gather equal-amount candidates with a score
 * and let takeMutualBest mark lines and entries taken. The deposit search then finds a unique set
 * of free payments for each line still open, every set computed against the same free payments.
 * Results are keyed by line seq, so the output comes in seq order.
 */
#include "AutoMatch.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

namespace bank {

namespace {

// A cheque number as banks write it: letters and digits only, without leading zeros.
QString numberKey(const QString& text)
{
    // Letters and digits are kept, upper-cased, then leading zeros are dropped but never the last
    // character. "00-123" gives "123", and "000" gives "0".
    QString key;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            key += c.toUpper();
    }
    while (key.size() > 1 && key.startsWith(u'0'))
        key.remove(0, 1);
    return key;
}

QStringList tokensOf(const QString& text)
{
    // The text is split on every run of characters that are neither letters nor digits, with empty
    // pieces dropped. The expression is built once.
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

bool numberMatches(const MatchLine& line, const BookEntry& entry)
{
    const QString number = numberKey(entry.number);
    if (number.isEmpty())
        return false;
    if (numberKey(line.reference) == number)
        return true;
    // A short number could stand in any text by chance ("2" in "2 items").
    if (number.size() < 3)
        return false;
    // Each word is keyed on its own. Cheque 1234 is found in "CHQ 1234 rent", but not in
    // "CHQ1234", whose key is CHQ1234.
    for (const QString& token : tokensOf(line.reference + u' ' + line.text)) {
        if (numberKey(token) == number)
            return true;
    }
    return false;
}

// The words of a name that tell it apart: three letters or more, its legal form aside.
QStringList significantWords(const QString& name)
{
    static const QSet<QString> common = {
        QStringLiteral("and"), QStringLiteral("the"),  QStringLiteral("inc"),
        QStringLiteral("ltd"), QStringLiteral("llc"),  QStringLiteral("gmbh"),
        QStringLiteral("co"),  QStringLiteral("corp"), QStringLiteral("company"),
        QStringLiteral("des"), QStringLiteral("und"),  QStringLiteral("sarl"),
    };
    QStringList words;
    // The name is lower-cased first, so the common words, listed in lower case, are caught
    // whatever the name's case.
    for (const QString& token : tokensOf(name.toLower())) {
        if (token.size() >= 3 && !common.contains(token))
            words << token;
    }
    return words;
}

// The party is named in the line when most of its words are there (both, of a longer name).
bool partyNamed(const MatchLine& line, const BookEntry& entry)
{
    const QStringList party = significantWords(entry.party);
    if (party.isEmpty())
        return false;
    const QStringList lineWords = tokensOf((line.counterparty + u' ' + line.text).toLower());
    const QSet<QString> present(lineWords.begin(), lineWords.end());
    qsizetype found = 0;
    for (const QString& word : party)
        found += present.contains(word) ? 1 : 0;
    // Example: "Acme Tools Ltd" gives acme and tools, so both must appear in the line. A one-word
    // name needs its one word, and a longer name any two.
    return found >= std::min<qsizetype>(2, party.size());
}

int daysApart(const MatchLine& line, const BookEntry& entry)
{
    // A missing date on either side counts as zero days apart. That passes any window and ranks as
    // the best date.
    if (!line.date.isValid() || !entry.date.isValid())
        return 0;
    return static_cast<int>(std::llabs(entry.date.daysTo(line.date)));
}

struct Candidate {
    size_t line;
    size_t entry;
    // Days apart in the number and party tiers, and 0 for every candidate in the alone tier.
    int score; // lower is better
};

// Pairs that are each other's only best candidate, taken round by round on what is still free:
// nothing depends on the order of the lines or entries, and ties are left alone.
void takeMutualBest(const std::vector<Candidate>& candidates, std::vector<bool>& lineTaken,
                    std::vector<bool>& entryTaken, std::vector<std::pair<size_t, size_t>>& accepted)
{
    // Each round recomputes the bests over free lines and entries only, so taking a pair can
    // settle a tie. Suppose line A ties between entries X and Y, and Y goes to line B this round:
    // then A takes X next round.
    for (;;) {
        struct Best {
            int score = 0;
            int count = 0;
            const Candidate* pair = nullptr;
        };
        std::map<size_t, Best> lineBest;
        std::map<size_t, Best> entryBest;
        // The note keeps the lowest score and how many candidates share it, with pair pointing at
        // the first candidate seen with that score.
        const auto note = [](Best& best, const Candidate& candidate) {
            if (best.count == 0 || candidate.score < best.score) {
                best = {candidate.score, 1, &candidate};
            } else if (candidate.score == best.score) {
                ++best.count;
            }
        };
        for (const Candidate& candidate : candidates) {
            if (lineTaken[candidate.line] || entryTaken[candidate.entry])
                continue;
            note(lineBest[candidate.line], candidate);
            note(entryBest[candidate.entry], candidate);
        }
        std::vector<const Candidate*> round;
        for (const auto& [line, best] : lineBest) {
            if (best.count != 1)
                continue;
            // A pair enters the round only when it is the unique best of both its line and its
            // entry. So no two pairs in one round share a line or an entry.
            const Best& other = entryBest[best.pair->entry];
            if (other.count == 1 && other.pair == best.pair)
                round.push_back(best.pair);
        }
        if (round.empty())
            return;
        for (const Candidate* pair : round) {
            lineTaken[pair->line] = true;
            entryTaken[pair->entry] = true;
            accepted.emplace_back(pair->line, pair->entry);
        }
    }
}

// The one set of payments that adds up to the deposit; none when there is no such set, more
// than one, or the search ran out of steps before it could tell.
std::optional<std::vector<size_t>> depositSet(const MatchLine& line,
                                              const std::vector<BookEntry>& entries,
                                              const std::vector<bool>& entryTaken,
                                              const MatchSettings& settings)
{
    std::vector<size_t> pool;
    for (size_t i = 0; i < entries.size(); ++i) {
        const BookEntry& entry = entries[i];
        // The pool holds free payments above zero and below the deposit, dated from the line's day
        // back to dateWindowDays before it.
        if (entryTaken[i] || entry.ref.kind != EntryKind::Payment ||
            entry.amount <= core::Money() || entry.amount >= line.amount)
            continue;
        const qint64 days = entry.date.daysTo(line.date);
        if (days < 0 || days > settings.dateWindowDays)
            continue;
        pool.push_back(i);
    }
    // The latest date comes first, with ties ordered by ref. The cut below therefore keeps the
    // nearest payments in a fixed order.
    std::sort(pool.begin(), pool.end(), [&](size_t a, size_t b) {
        return std::tie(entries[b].date, entries[a].ref) <
               std::tie(entries[a].date, entries[b].ref);
    });
    if (pool.size() > static_cast<size_t>(settings.depositCandidates))
        pool.resize(static_cast<size_t>(settings.depositCandidates));
    // Largest first, so that the remaining sum bounds the search early.
    std::sort(pool.begin(), pool.end(), [&](size_t a, size_t b) {
        return std::tie(entries[b].amount, entries[a].ref) <
               std::tie(entries[a].amount, entries[b].ref);
    });
    // rest[i] is the sum of pool[i] onward, and rest[pool.size()] is zero. Amounts 50, 30 and 20
    // give 100, 50, 20 and 0.
    std::vector<core::Money> rest(pool.size() + 1);
    for (size_t i = pool.size(); i-- > 0;)
        rest[i] = rest[i + 1] + entries[pool[i]].amount;

    std::vector<std::vector<size_t>> found;
    std::vector<size_t> chosen;
    int steps = 0;
    bool exhausted = false;
    // The search runs depth-first over subsets. Once two sets are found, the answer is already
    // none, so it stops.
    const std::function<void(size_t, core::Money)> search = [&](size_t from, core::Money left) {
        if (found.size() > 1 || exhausted)
            return;
        if (left.isZero()) {
            // A sum reached by a single payment does not count as a deposit set.
            if (chosen.size() >= 2)
                found.push_back(chosen);
            return;
        }
        if (chosen.size() >= static_cast<size_t>(settings.depositPayments))
            return;
        for (size_t i = from; i < pool.size(); ++i) {
            if (++steps > settings.searchSteps) {
                exhausted = true;
                return;
            }
            // Amounts fall along the pool, so rest falls too. When what remains from i cannot
            // reach `left`, no later i can either.
            if (rest[i] < left)
                return;
            const core::Money amount = entries[pool[i]].amount;
            if (amount > left)
                continue;
            chosen.push_back(pool[i]);
            search(i + 1, left - amount);
            chosen.pop_back();
        }
    };
    // Example: a deposit of 80 over 50, 30 and 20 takes 50 with 30. The pair 50 with 20 is cut,
    // because rest[2] is 20 against the 30 left, so the one set is returned.
    search(0, line.amount);
    if (exhausted || found.size() != 1)
        return std::nullopt;
    return found.front();
}

} // namespace

std::vector<ProposedMatch> proposeMatches(const std::vector<MatchLine>& lines,
                                          const std::vector<BookEntry>& entries,
                                          const MatchSettings& settings)
{
    std::vector<bool> lineTaken(lines.size(), false);
    std::vector<bool> entryTaken(entries.size(), false);
    std::vector<std::pair<size_t, size_t>> pairs;

    enum class Tier { Number, Party, Alone };
    // Each tier builds its candidates from free lines and entries of exactly equal amount, then
    // lets takeMutualBest claim pairs.
    const auto tier = [&](Tier which) {
        std::vector<Candidate> candidates;
        for (size_t l = 0; l < lines.size(); ++l) {
            if (lineTaken[l])
                continue;
            for (size_t e = 0; e < entries.size(); ++e) {
                if (entryTaken[e] || entries[e].amount != lines[l].amount)
                    continue;
                const int days = daysApart(lines[l], entries[e]);
                switch (which) {
                // The number tier has no date window; here days only rank the candidates.
                case Tier::Number:
                    if (numberMatches(lines[l], entries[e]))
                        candidates.push_back({l, e, days});
                    break;
                case Tier::Party:
                    if (days <= settings.dateWindowDays && partyNamed(lines[l], entries[e]))
                        candidates.push_back({l, e, days});
                    break;
                case Tier::Alone:
                    // Every alone candidate scores 0, so a pair is taken only where neither the
                    // line nor the entry has another free candidate.
                    if (days <= settings.dateWindowDays)
                        candidates.push_back({l, e, 0});
                    break;
                }
            }
        }
        takeMutualBest(candidates, lineTaken, entryTaken, pairs);
    };
    // A number match claims its line and entry before any party or alone candidate can.
    tier(Tier::Number);
    tier(Tier::Party);
    tier(Tier::Alone);

    std::map<int, ProposedMatch> bySeq;
    for (const auto& [l, e] : pairs)
        bySeq[lines[l].seq] = {lines[l].seq, {entries[e].ref}};

    // Deposits: every line's set is found on the same free payments; a payment that two sets
    // want leaves both to the person.
    std::map<size_t, std::vector<size_t>> sets;
    std::map<size_t, int> wanted;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (lineTaken[l] || lines[l].amount <= core::Money())
            continue;
        if (std::optional<std::vector<size_t>> set =
                depositSet(lines[l], entries, entryTaken, settings)) {
            // wanted counts how many lines' sets hold each payment.
            for (size_t e : *set)
                ++wanted[e];
            sets.emplace(l, std::move(*set));
        }
    }
    for (const auto& [l, set] : sets) {
        // A set that shares any payment with another line's set is dropped whole, and so is the
        // other.
        if (std::any_of(set.begin(), set.end(), [&](size_t e) { return wanted[e] > 1; }))
            continue;
        ProposedMatch match{lines[l].seq, {}};
        for (size_t e : set)
            match.entries.push_back(entries[e].ref);
        // The entries are put in key order, as ProposedMatch states.
        std::sort(match.entries.begin(), match.entries.end());
        bySeq[match.seq] = std::move(match);
    }

    std::vector<ProposedMatch> proposed;
    for (auto& [seq, match] : bySeq)
        proposed.push_back(std::move(match));
    return proposed;
}

} // namespace bank
