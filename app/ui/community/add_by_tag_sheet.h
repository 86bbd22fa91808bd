#pragma once

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

namespace vorlen {

class ApiClient;
class ChangeOutcome;
class GoldButton;
class TextField;

// The sheet that sends a friend request to the player whose code the user types. The code goes
// out exactly as typed. It closes with true once the request is sent, and then says so for 4 s.
// A request whose answer was lost is settled through the friends screen's `lists` outcome:
// the sheet closes once the lists have been read back, or could not be. While any change's
// outcome there is unknown, nothing is sent.
class AddByTagSheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCodeMax = 8;

    AddByTagSheet(const ApiClient& api, ChangeOutcome& lists, QWidget* parent = nullptr);

    TextField* codeField() const { return _code; }
    GoldButton* sendButton() const { return _send; }
    bool busy() const { return _busy; }
    void takeFocus();
    // Holds the send button while the lists' outcome is unknown; the friends screen calls it
    // whenever that changes.
    void updateHeld();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QCoro::Task<> submit();

    const ApiClient& _api;
    ChangeOutcome& _lists;
    bool _busy = false;
    TextField* _code;
    GoldButton* _send;
};

}  // namespace vorlen
