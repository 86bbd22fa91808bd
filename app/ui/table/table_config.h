#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace vorlen {

enum class FeltStyle { image, mauritaniaFlag };

// A position inside a box, each coordinate from -1 to 1, (0, 0) the centre.
struct Alignment {
    double x = 0;
    double y = 0;
    friend bool operator==(const Alignment&, const Alignment&) = default;
};

// Every colour and proportion of the table's look. Two looks exist: the normal room (the felt as
// the flag field) and the VIP room (a felt picture and a "VIP" label).
struct TableConfig {
    QColor woodColor;
    double woodSheen = 0;
    double railFactor = 0;  // rail width / shorter side
    FeltStyle feltStyle = FeltStyle::mauritaniaFlag;
    QColor feltColor;
    QColor feltEdgeColor;
    QColor flagGreen;
    QColor flagRed;
    QColor flagGold;
    std::optional<QString> feltImage;  // asset path
    QString label;                     // painted at the felt's centre; empty for none
    double vignette = 0;
    Alignment lightAlignment;
    double glow = 0;
    double radiusFactor = 0;  // outer corner radius / shorter side
    // Carried, compared, hashed and copied with the rest; no painting step reads them.
    double spareNumber = 1.5;
    bool spareFlagA = true;
    bool spareFlagB = true;
    QColor trimColor;  // inlay line and centre label; the table plaques take their border from it
    bool spareFlagC = true;
    bool spareFlagD = false;
    double emblemOpacity = 1.0;  // crescent, star and centre label

    static const TableConfig& normal();
    static const TableConfig& vip();

    TableConfig withEmblemOpacity(double opacity) const {
        TableConfig copy = *this;
        copy.emblemOpacity = opacity;
        return copy;
    }

    friend bool operator==(const TableConfig&, const TableConfig&) = default;
};

size_t qHash(const TableConfig& config, size_t seed = 0);

}  // namespace vorlen
