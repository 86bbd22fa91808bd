/*
 * Holds the fixed country table and two string helpers for phone numbers. The table is static data
 * that other code copies or points into; digitCount counts ASCII digits, and toE164 builds an
 * international number from a country and the raw typed text.
 */
#include "app/ui/account/countries.h"

namespace vorlen {

// The US and Canada share the calling code 1, so a dial code does not identify a country; equality
// and lookups go by ISO code.
const std::array<Country, 40> countries{{
    {u"MR", u"222", u"موريتانيا", u"Mauritanie", u"🇲🇷"},
    {u"MA", u"212", u"المغرب", u"Maroc", u"🇲🇦"},
    {u"DZ", u"213", u"الجزائر", u"Algérie", u"🇩🇿"},
    {u"TN", u"216", u"تونس", u"Tunisie", u"🇹🇳"},
    {u"LY", u"218", u"ليبيا", u"Libye", u"🇱🇾"},
    {u"EG", u"20", u"مصر", u"Égypte", u"🇪🇬"},
    {u"SD", u"249", u"السودان", u"Soudan", u"🇸🇩"},
    {u"SA", u"966", u"السعودية", u"Arabie saoudite", u"🇸🇦"},
    {u"AE", u"971", u"الإمارات", u"Émirats arabes unis", u"🇦🇪"},
    {u"QA", u"974", u"قطر", u"Qatar", u"🇶🇦"},
    {u"KW", u"965", u"الكويت", u"Koweït", u"🇰🇼"},
    {u"BH", u"973", u"البحرين", u"Bahreïn", u"🇧🇭"},
    {u"OM", u"968", u"عُمان", u"Oman", u"🇴🇲"},
    {u"YE", u"967", u"اليمن", u"Yémen", u"🇾🇪"},
    {u"JO", u"962", u"الأردن", u"Jordanie", u"🇯🇴"},
    {u"LB", u"961", u"لبنان", u"Liban", u"🇱🇧"},
    {u"SY", u"963", u"سوريا", u"Syrie", u"🇸🇾"},
    {u"IQ", u"964", u"العراق", u"Irak", u"🇮🇶"},
    {u"PS", u"970", u"فلسطين", u"Palestine", u"🇵🇸"},
    {u"SN", u"221", u"السنغال", u"Sénégal", u"🇸🇳"},
    {u"ML", u"223", u"مالي", u"Mali", u"🇲🇱"},
    {u"NE", u"227", u"النيجر", u"Niger", u"🇳🇪"},
    {u"CI", u"225", u"ساحل العاج", u"Côte d'Ivoire", u"🇨🇮"},
    {u"GN", u"224", u"غينيا", u"Guinée", u"🇬🇳"},
    {u"GM", u"220", u"غامبيا", u"Gambie", u"🇬🇲"},
    {u"NG", u"234", u"نيجيريا", u"Nigéria", u"🇳🇬"},
    {u"TD", u"235", u"تشاد", u"Tchad", u"🇹🇩"},
    {u"DJ", u"253", u"جيبوتي", u"Djibouti", u"🇩🇯"},
    {u"SO", u"252", u"الصومال", u"Somalie", u"🇸🇴"},
    {u"KM", u"269", u"جزر القمر", u"Comores", u"🇰🇲"},
    {u"TR", u"90", u"تركيا", u"Turquie", u"🇹🇷"},
    {u"FR", u"33", u"فرنسا", u"France", u"🇫🇷"},
    {u"ES", u"34", u"إسبانيا", u"Espagne", u"🇪🇸"},
    {u"IT", u"39", u"إيطاليا", u"Italie", u"🇮🇹"},
    {u"DE", u"49", u"ألمانيا", u"Allemagne", u"🇩🇪"},
    {u"GB", u"44", u"بريطانيا", u"Royaume-Uni", u"🇬🇧"},
    {u"BE", u"32", u"بلجيكا", u"Belgique", u"🇧🇪"},
    {u"NL", u"31", u"هولندا", u"Pays-Bas", u"🇳🇱"},
    {u"US", u"1", u"الولايات المتحدة", u"États-Unis", u"🇺🇸"},
    {u"CA", u"1", u"كندا", u"Canada", u"🇨🇦"},
}};

QString Country::nameIn(QStringView languageCode) const {
    return toQString(languageCode == u"fr" ? nameFr : nameAr);
}

int digitCount(const QString& text) {
    int count = 0;
    // Only '0' to '9' count; Arabic-Indic and other Unicode digits add nothing.
    for (const QChar c : text) count += c >= u'0' && c <= u'9';
    return count;
}

QString toE164(const Country& country, const QString& input) {
    QString digits;
    for (const QChar c : input) {
        // Non-digits are dropped wherever they appear, and a zero is skipped only while nothing
        // has been kept, so all leading zeros go: for Mauritania, "0 12 34" gives "+2221234", and
        // input with no other digit gives just "+222".
        if (c >= u'0' && c <= u'9' && !(digits.isEmpty() && c == u'0')) digits.append(c);
    }
    return QStringLiteral("+") + toQString(country.dial) + digits;
}

}  // namespace vorlen
