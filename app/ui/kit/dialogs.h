#pragma once

#include <QVariant>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class QHBoxLayout;

namespace vorlen {

class GoldButton;
class Navigator;
class Paragraph;
class TextButton;

// The panel of a dialog: a title, a message and a row of actions at the end.
class DialogCard : public QWidget {
    Q_OBJECT
public:
    DialogCard(const QString& title, const QString& message, QWidget* parent = nullptr);

    // Adds a widget (a text field) under the title and message, above the actions.
    void addContent(QWidget* widget);
    // Puts a widget (an avatar) before the title, in one row with it.
    void setTitleLeading(QWidget* widget);
    Paragraph* titleLabel() const { return _title; }
    // Adds an action at the end of the row: a flat one, or the filled main action (Enter
    // presses it).
    TextButton* addAction(const QString& text);
    // A flat action in the secondary text colour that closes the dialog with `result`.
    TextButton* addCloseAction(const QString& text, const QVariant& result = {});
    GoldButton* addMainAction(const QString& text, bool destructive = false);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    Paragraph* _title;
    QHBoxLayout* _actions;
};

// What a confirmation dialog says.
struct ConfirmText {
    QString title;
    QString message;
    QString cancel;   // closes with false
    QString confirm;  // closes with true
};

// The confirm button of a confirmation: the filled main action in gold or in the danger colour
// (Enter presses it), or a text button in the danger colour (Enter presses only the focused one).
enum class ConfirmLook { gold, danger, dangerText };

// A confirmation dialog. Gives true (confirm), false (cancel) or nothing when closed by a tap
// beside it.
QCoro::Task<std::optional<bool>> confirm(Navigator& navigator, ConfirmText text,
                                         ConfirmLook look = ConfirmLook::gold);

}  // namespace vorlen
