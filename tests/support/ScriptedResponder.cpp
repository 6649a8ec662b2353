/*
 * Keeps a queue of scripted answers and a list of every box shown. answer records the box first
 * and, when showBoxesModally is on, runs an empty dialog titled with the box's caption. Only then
 * does it hand out the oldest queued answer. An empty queue fails the test but still returns a
 * button, so the code under test keeps running.
 */
#include "ScriptedResponder.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace testsupport {

void ScriptedResponder::expect(std::initializer_list<ui::MessageButton> answers)
{
    for (ui::MessageButton answer : answers)
        m_answers.append(answer);
}

void ScriptedResponder::runModalBox(const ui::MessageBox& box)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(box.caption);
    // Answered from inside its own loop, once it holds the focus as a shown box does.
    QTimer::singleShot(0, &dialog, [&dialog] {
        QApplication::setActiveWindow(&dialog);
        dialog.setFocus(Qt::ActiveWindowFocusReason);
        dialog.accept();
    });
    dialog.exec();
}

ui::MessageButton ScriptedResponder::answer(const ui::MessageBox& box)
{
    m_shown.append(box);
    if (m_modally)
        runModalBox(box);
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected message box: " << box.text.toStdString();
        // The fallback is Cancel when the box offers it and OK otherwise.
        return box.buttons.contains(ui::MessageButton::Cancel) ? ui::MessageButton::Cancel
                                                               : ui::MessageButton::OK;
    }
    return m_answers.takeFirst();
}

QStringList ScriptedResponder::texts() const
{
    QStringList result;
    for (const ui::MessageBox& box : m_shown)
        result << box.text;
    return result;
}

void ScriptedResponder::clear()
{
    m_answers.clear();
    m_shown.clear();
}

} // namespace testsupport
