#pragma once
// A document written as its window edits it: a header row and its lines, saved together in one
// transaction, updated only while it still holds what was read, and deleted with its lines
// after the owner's refusal check. The owner gives its own statements; this holds the order.

#include "Identifiers.h"
#include "Problem.h"
#include "StoreError.h"
#include "Transaction.h"

#include <functional>
#include <optional>

namespace store {

class Database;

template <typename Document> struct DocumentTables {
    // The header with its lines, or nullopt when there is no such document.
    std::function<std::optional<Document>(Database&, qint64 key)> read;
    // A new document's header; it may give the document another key when the one it was given
    // was taken meanwhile by another workstation.
    std::function<void(Database&, Document&)> insertHeader;
    std::function<void(Database&, const Document&)> updateHeader;
    // The document's lines as they are now, in place of those stored.
    std::function<void(Database&, const Document&)> replaceLines;
    // The lines and then the header.
    std::function<void(Database&, qint64 key)> remove;
};

// A DocumentTables::insertHeader for a document numbered by `counter`: `insert` writes the header
// under the first free number from the document's own `key`, which the document then carries.
template <typename Document>
std::function<void(Database&, Document&)> numberedInsert(const ControlCounter& counter,
                                                         qint64 Document::*key,
                                                         void (*insert)(Database&, const Document&))
{
    return [counter, key, insert](Database& db, Document& document) {
        document.*key = insertNumbered(db, counter, document.*key, [&](qint64 number) {
            Document numbered = document;
            numbered.*key = number;
            insert(db, numbered);
        });
    };
}

// 8708 when `current` is gone, 8709 when it no longer holds what was read: another user (or a
// posting run) changed it meanwhile. Nothing is overwritten silently.
template <typename Document>
void requireUnchanged(const std::optional<Document>& current, const Document& original)
{
    if (!current)
        throw StoreError::rowDeleted();
    if (!(*current == original))
        throw StoreError::rowChanged();
}

// Writes a new document (original empty) or an edited one as it was read. `check` runs inside
// the transaction before anything is written (a master row another user may have deleted); its
// problem stops the save with nothing written. A new document leaves with the key it was stored
// under.
template <typename Document>
std::optional<core::Problem>
writeDocument(Database& db, const DocumentTables<Document>& tables, qint64 key, Document& document,
              const std::optional<Document>& original,
              const std::function<std::optional<core::Problem>(Database&)>& check = {})
{
    Transaction transaction(db);
    if (check) {
        if (std::optional<core::Problem> problem = check(db))
            return problem;
    }
    if (original) {
        requireUnchanged(tables.read(db, key), *original);
        tables.updateHeader(db, document);
    } else {
        tables.insertHeader(db, document);
    }
    tables.replaceLines(db, document);
    transaction.commit();
    return std::nullopt;
}

// Deletes a document with its lines, unless `refusal` says why not (a posted one).
template <typename Document>
std::optional<core::Problem>
deleteDocument(Database& db, const DocumentTables<Document>& tables, qint64 key,
               const std::function<std::optional<core::Problem>(const Document&)>& refusal)
{
    Transaction transaction(db);
    const std::optional<Document> document = tables.read(db, key);
    if (!document)
        throw StoreError::rowDeleted();
    if (std::optional<core::Problem> problem = refusal(*document))
        return problem;
    tables.remove(db, key);
    transaction.commit();
    return std::nullopt;
}

} // namespace store
