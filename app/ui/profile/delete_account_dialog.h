#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

namespace vorlen {

class Navigator;
class TextButton;
class TextField;

// Whether `typed` confirms deleting the account of `tag`: the text without surrounding blanks,
// without any "#" and upper-cased must be the tag exactly. Never for an empty tag.
bool tagMatches(const QString& typed, const QString& tag);

// The confirmation of deleting the account: a warning, and the player's own tag typed in to
// unlock the confirm button.
class DeleteAccountDialog : public QWidget {
    Q_OBJECT
public:
    explicit DeleteAccountDialog(QString tag, QWidget* parent = nullptr);

    TextField* field() const { return _field; }
    TextButton* cancelButton() const { return _cancel; }
    TextButton* confirmButton() const { return _confirm; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void check();

    QString _tag;
    TextField* _field;
    TextButton* _cancel;
    TextButton* _confirm;
};

// Shows the dialog: true to delete, false for back, nothing when dismissed beside it.
QCoro::Task<std::optional<bool>> confirmAccountDeletion(Navigator& navigator, QString tag);

}  // namespace vorlen
