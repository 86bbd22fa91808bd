#pragma once

#include <QWidget>

#include "app/ui/kit/buttons.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/paint.h"

namespace vorlen {

// A 48 high button of an icon and a text: outlined and full width, or flat.
OutlineButton* makeIconAction(Icon icon, ThemeColor::Role iconInk, ThemeColor::Role ink,
                              bool outlined);

// The last block of the profile: sign out, a divider, and delete the account for good.
class AccountActions : public QWidget {
    Q_OBJECT
public:
    explicit AccountActions(QWidget* parent = nullptr);
    void retranslate();

    OutlineButton* signOut() const { return _signOut; }
    OutlineButton* deleteAccount() const { return _delete; }

private:
    OutlineButton* _signOut;
    OutlineButton* _delete;
};

}  // namespace vorlen
