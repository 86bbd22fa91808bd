/*
 * Decodes the weekly honours board and answers lookups on it. decodeHonorsBoard reads the
 * categories with their ranked rows, cut to the header's caps, and the map from player id to held
 * category ids; categoryById and topTitleOf search those two parts, and the title helpers split a
 * title at its first blank.
 */
#include "app/net/account/honors_board.h"

#include "app/net/reply_decoding.h"

namespace vorlen {
namespace {

HonorRow decodeHonorRow(const Json& object) {
    HonorRow row;
    row.rank = decode::number(object, "rank");
    row.playerId = decode::text(object, "playerId");
    row.name = decode::text(object, "name", decode::TextKind::Name);
    // The tag goes only through validateOnly; HonorRow has no member to keep it.
    decode::validateOnly(object, "tag", decode::JsonKind::Text);
    row.avatarUrl = decode::text(object, "avatarUrl");
    row.value = decode::number(object, "value");
    return row;
}

HonorCategoryBoard decodeHonorCategory(const Json& object) {
    return HonorCategoryBoard{.id = decode::text(object, "id"),
                              .label = decode::text(object, "label", decode::TextKind::Title),
                              .title = decode::text(object, "title", decode::TextKind::Title),
                              .unit = decode::text(object, "unit", decode::TextKind::Title),
                              .entries = decode::recordList(object, "entries", decodeHonorRow,
                                                            HonorCategoryBoard::kMostEntries)};
}

// An object of lists of texts; a null list is an empty one.
QHash<QString, QStringList> decodeTitles(const Json& object) {
    QHash<QString, QStringList> titles;
    const Json* map = decode::optionalRecord(object, "titles");
    if (!map) return titles;
    for (const auto& [playerId, list] : map->items()) {
        // The entry is made before the null check, so {"p1": null} leaves p1 with an empty list,
        // which topTitleOf answers with nothing.
        QStringList& ids = titles[toQString(playerId)];
        if (list.is_null()) continue;
        if (!list.is_array()) throw decode::DecodeError(playerId, "a list of texts");
        for (const Json& id : list) {
            // Any non-text item fails the whole board and names the player id: {"p2": ["a", 3]}
            // throws although "a" was valid.
            if (!id.is_string()) throw decode::DecodeError(playerId, "a list of texts");
            ids << toQString(id.get_ref<const std::string&>());
        }
    }
    return titles;
}

}  // namespace

QString HonorCategoryBoard::emoji() const {
    // Only the first space counts: "X Most wins" gives emoji "X" and titleText "Most wins", and "A
    // B C" splits into "A" and "B C".
    const qsizetype blank = title.indexOf(u' ');
    return blank < 0 ? title : title.left(blank);
}

QString HonorCategoryBoard::titleText() const {
    const qsizetype blank = title.indexOf(u' ');
    return blank < 0 ? title : title.mid(blank + 1);
}

std::optional<HonorCategoryBoard> HonorsBoard::categoryById(
    const std::optional<QString>& id) const {
    if (!id) return std::nullopt;
    for (const HonorCategoryBoard& category : categories) {
        // Returns a copy; with duplicate ids the earliest category in the list wins.
        if (category.id == *id) return category;
    }
    return std::nullopt;
}

std::optional<QString> HonorsBoard::topTitleOf(const QString& playerId) const {
    const auto found = titles.constFind(playerId);
    if (found == titles.cend() || found->isEmpty()) return std::nullopt;
    return found->first();
}

HonorsBoard decodeHonorsBoard(const Json& object) {
    HonorsBoard board;
    // The week goes only through validateOnly; HonorsBoard keeps no member for it.
    decode::validateOnly(object, "week", decode::JsonKind::Text);
    board.categories =
        decode::recordList(object, "categories", decodeHonorCategory, HonorsBoard::kMostCategories);
    board.titles = decodeTitles(object);
    return board;
}

}  // namespace vorlen
