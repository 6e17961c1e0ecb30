// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include "ui_unit1.h"

namespace {

QString toQString(std::string_view name)
{
    return QString::fromUtf8(name.data(), int(name.size()));
}

} // namespace

TForm::TForm(QWidget *parent)
    : QWidget(parent)
{ }

void TForm::loadLayout(const TPublished &published)
{
    // The Ui object is a temporary, but the widgets it makes belong to this form and stay. They
    // are found again below by object name.
    Ui::TForm1().setupUi(this);
    move(234, 157); // uic applies only the size of a top-level form

    // A name without a matching child leaves its field null.
    for (const TPublished::Button &button : published.buttons)
        this->*button.field = findChild<TBitBtn *>(toQString(button.name));
    for (const TPublished::Image &image : published.images)
        this->*image.field = findChild<TImage *>(toQString(image.name));
    for (TBitBtn *button : findChildren<TBitBtn *>()) {
        const QString handler = button->property("OnClick").toString();
        const TNotifyEvent method = published.method(handler.toStdString());
        // A wrong name in the form file stops the program while the form is built, not at the
        // first click.
        if (!method)
            qFatal("%s: no handler named %s", qPrintable(button->objectName()), qPrintable(handler));
        connect(button, &QPushButton::clicked, this, [this, method] {
            (this->*method)();
            // Runs after the handler, so that the news covers everything the click drew.
            for (TImage *image : findChildren<TImage *>())
                image->tellNews();
        });
    }
}
