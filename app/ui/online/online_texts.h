#pragma once

#include <QString>

namespace vorlen {

class AppLocalizations;

// The words of the online page that depend on a server code; codes are compared exactly and an
// unknown one gets the generic text of its table.
namespace OnlineTexts {

// The error view's text for a fatal code.
QString errorText(const AppLocalizations& l10n, const QString& code);
// The notice banner's text for a refused action or a reward. "play_limit" gets the play-limit
// text: the generic "try again" would mislead a player whose allowance is used up.
QString noticeText(const AppLocalizations& l10n, const QString& code);
// "Joueur" / "لاعب".
QString player(const AppLocalizations& l10n);
// A display name, or "Joueur" when it is blank.
QString nameOr(const AppLocalizations& l10n, const QString& name);
// The longest chat line shown; a longer one from the network is cut with an ellipsis.
inline constexpr int kShownChatChars = 1000;
QString shownChat(const QString& text);

}  // namespace OnlineTexts
}  // namespace vorlen
