/*
 * Sets one key in a settings file's text while keeping every other byte. linesOf splits the text
 * into lines that remember their own endings, so joined gives back the exact text. withIniValue
 * classifies each line with parse, then either rewrites the matching entries or inserts a new
 * line. writeIniValue reads the file and writes the result through AsideFile.
 */
#include "IniText.h"

#include "AsideFile.h"

#include <QFile>

#include <optional>
#include <vector>

namespace core {

namespace {

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

struct Line {
    QByteArray content; // without its ending
    QByteArray ending;  // "\r\n", "\n", or empty on a last line without one
};

// Text that ends in a newline yields no empty last line, and empty text yields no lines at all;
// "a\r\nb" gives ("a", "\r\n") and ("b", empty).
std::vector<Line> linesOf(const QByteArray& text)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        if (newline < 0) {
            lines.push_back({text.mid(start), QByteArray()});
            break;
        }
        const bool crlf = newline > start && text.at(newline - 1) == '\r';
        const qsizetype end = crlf ? newline - 1 : newline;
        lines.push_back({text.mid(start, end - start), crlf ? "\r\n" : "\n"});
        start = newline + 1;
    }
    return lines;
}

QByteArray joined(const std::vector<Line>& lines)
{
    QByteArray text;
    for (const Line& line : lines)
        text += line.content + line.ending;
    return text;
}

// The ending the file already uses; a file that has none takes the system's.
QByteArray endingOf(const std::vector<Line>& lines)
{
    for (const Line& line : lines) {
        if (!line.ending.isEmpty())
            return line.ending;
    }
    return QByteArrayLiteral("\n");
}

bool sameName(const QByteArray& a, const QByteArray& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

enum class Kind { Other, Section, Entry };

struct Parsed {
    Kind kind = Kind::Other;
    QByteArray name; // of a section or an entry's key
};

Parsed parse(QByteArray content, bool first)
{
    // The Bom can come only before the first line; once it is stripped, a header on line one still
    // parses as a section.
    if (first && content.startsWith(Bom))
        content.remove(0, Bom.size());
    const QByteArray trimmed = content.trimmed();
    if (trimmed.startsWith('[')) {
        const qsizetype close = trimmed.indexOf(']');
        // The name is what lies between '[' and the first ']', or everything after '[' when no ']'
        // follows; it is trimmed only when compared.
        return {Kind::Section, trimmed.mid(1, close < 0 ? -1 : close - 1)};
    }
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
        return {};
    const qsizetype equals = trimmed.indexOf('=');
    // An '=' at the very start leaves no key, so such a line is neither an entry nor a section.
    if (equals <= 0)
        return {};
    return {Kind::Entry, trimmed.left(equals)};
}

// "Key = old" becomes "Key = value": the key and the blanks around the "=" stay as typed.
QByteArray withValue(const QByteArray& content, const QByteArray& value)
{
    // The line was parsed as an entry, so it has an '='; "Key =  old" with "new" gives "Key =
    // new", and everything after the blanks is replaced.
    qsizetype at = content.indexOf('=') + 1;
    while (at < content.size() && (content.at(at) == ' ' || content.at(at) == '\t'))
        ++at;
    return content.left(at) + value;
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

QByteArray withIniValue(const QByteArray& text, const QByteArray& section, const QByteArray& key,
                        const QByteArray& value)
{
    std::vector<Line> lines = linesOf(text);
    const QByteArray ending = endingOf(lines);
    bool inSection = false;
    bool found = false;
    // Set at the header as well, so a section without entries gets its new key right after the
    // header.
    std::optional<size_t> lastEntry; // of the section, or its header
    for (size_t i = 0; i < lines.size(); ++i) {
        const Parsed parsed = parse(lines[i].content, i == 0);
        if (parsed.kind == Kind::Section) {
            // A repeated header with the same name turns matching back on, so the key is rewritten
            // in every copy, and a new key goes after the last copy's last entry.
            inSection = sameName(parsed.name, section);
            if (inSection)
                lastEntry = i;
        } else if (inSection && parsed.kind == Kind::Entry) {
            lastEntry = i;
            if (sameName(parsed.name, key)) {
                lines[i].content = withValue(lines[i].content, value);
                found = true;
            }
        }
    }
    if (found)
        return joined(lines);
    const Line entry{key + '=' + value, ending};
    if (lastEntry) {
        // A last line without an ending gets one first, or the new entry would run onto it.
        if (lines[*lastEntry].ending.isEmpty())
            lines[*lastEntry].ending = ending;
        // Inserted after the last entry, so comments or blank lines that close the section stay
        // below it.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*lastEntry + 1), entry);
        return joined(lines);
    }
    if (!lines.empty() && lines.back().ending.isEmpty())
        lines.back().ending = ending;
    lines.push_back({'[' + section + ']', ending});
    lines.push_back(entry);
    return joined(lines);
}

bool writeIniValue(const QString& path, const QByteArray& section, const QByteArray& key,
                   const QByteArray& value, QString* error)
{
    QByteArray text;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return fail(error, u"Unable to read '" + path + u"': " + file.errorString() + u'.');
        text = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return fail(error, u"Unable to read '" + path + u"': " + file.errorString() + u'.');
        file.close();
    }
    const QByteArray changed = withIniValue(text, section, key, value);
    // Nothing is written when the value was already there; a missing file always goes on to be
    // written.
    if (changed == text && file.exists())
        return true;
    AsideFile aside(path);
    // Opening, writing and committing run in that order; a failure at any step returns the aside
    // file's own error text.
    if (!aside.open() || !aside.write(changed) || !aside.commit())
        return fail(error, aside.errorText());
    return true;
}

} // namespace core
