#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/net/json.h"

namespace vorlen {

// One ranked player of an honour category.
struct HonorRow {
    qint64 rank = 0;
    QString playerId = {};
    QString name = {};
    QString avatarUrl = {};
    qint64 value = 0;  // shown followed by a blank and the category's unit

    friend bool operator==(const HonorRow&, const HonorRow&) = default;
};

// One category of the weekly board. A category ranks its top ten or so; a reply beyond the
// bound is cut to it, so that a broken server cannot make the full board build a row for each
// of thousands.
struct HonorCategoryBoard {
    static constexpr qsizetype kMostEntries = 100;

    QString id = {};
    QString label = {};
    QString title = {};  // an emoji, a blank, the title's words
    QString unit = {};
    QList<HonorRow> entries = {};

    // The part of the title before its first blank (all of it without one; empty when the
    // title is empty or begins with a blank).
    QString emoji() const;
    // The part of the title after its first blank; the whole title without one.
    QString titleText() const;

    friend bool operator==(const HonorCategoryBoard&, const HonorCategoryBoard&) = default;
};

// The weekly honours board; the default is the empty board. A week has a handful of
// categories; a reply beyond the bound is cut to it, so that a broken server cannot make the
// home build a tile for each of thousands.
struct HonorsBoard {
    static constexpr qsizetype kMostCategories = 50;

    QList<HonorCategoryBoard> categories = {};
    // Player id -> the honour category ids the player holds this week, in the order sent.
    QHash<QString, QStringList> titles = {};

    // The first category with this id; nothing for no id or no match.
    std::optional<HonorCategoryBoard> categoryById(const std::optional<QString>& id) const;
    // The first category id listed for the player; nothing without one.
    std::optional<QString> topTitleOf(const QString& playerId) const;

    friend bool operator==(const HonorsBoard&, const HonorsBoard&) = default;
};

HonorsBoard decodeHonorsBoard(const Json& object);

}  // namespace vorlen
