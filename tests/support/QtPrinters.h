/*
 * Defines GoogleTest PrintTo overloads for Qt types. The ones inside QT_BEGIN_NAMESPACE sit where
 * argument-dependent lookup on the Qt types finds them.
 */
#pragma once

// Readable failure messages for Qt values in tests, instead of GoogleTest's byte dumps.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[';
    // Each text is quoted and followed by a space, so ["a" "b" ] has a space before the closing
    // bracket.
    for (const QString& text : texts)
        *out << '"' << text.toStdString() << "\" ";
    *out << ']';
}

inline void PrintTo(const QUrl& url, std::ostream* out)
{
    *out << url.toString().toStdString();
}

// A 640 by 480 size prints as 640x480.
inline void PrintTo(const QSize& size, std::ostream* out)
{
    *out << size.width() << 'x' << size.height();
}
QT_END_NAMESPACE
