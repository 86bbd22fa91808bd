/*
 * Turns three SVG documents held as string constants into square, transparent images of a given
 * side. Each public function hands its constant to the same render helper, which fits the 256 by
 * 256 viewBox to the whole image, so side 256 maps one SVG unit to one pixel. The documents are
 * parsed separately, so the gradient id gold used in two of them does not clash.
 */
#include <QPainter>
#include <QSvgRenderer>

#include "pictures.h"

namespace assetgen {

namespace {

QImage render(const QString& svg, int side) {
    // The renderer parses the document here; the painter below only draws it.
    QSvgRenderer renderer(svg.toUtf8());
    // The alpha channel keeps everything outside the shapes see-through, and premultiplied ARGB is
    // the format QPainter draws into most directly.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared to transparent before anything is
    // drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The target rectangle sets the scale: the square viewBox is stretched to side × side, so side
    // 512 would draw each SVG unit as two pixels.
    renderer.render(&p, QRectF(0, 0, side, side));
    return image;
}

// The raw string uses the ~ delimiter because the document contains )" in attributes such as
// fill="url(#leaf)", which would end a plain R"( string early. SVG paints elements in document
// order, so later paths cover earlier ones.
const char* kFlower = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<defs>
 <radialGradient id="petal" cx="0.45" cy="0.35" r="0.75"><stop offset="0" stop-color="#FF5A6E"/><stop offset="0.6" stop-color="#C8102E"/><stop offset="1" stop-color="#6E0616"/></radialGradient>
 <linearGradient id="leaf" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#5FC27E"/><stop offset="1" stop-color="#1C6B3A"/></linearGradient>
</defs>
<path d="M128 150 C124 190 118 215 112 240" stroke="#1C6B3A" stroke-width="9" fill="none" stroke-linecap="round"/>
<path d="M120 200 C90 196 66 176 58 150 C88 152 110 170 120 200Z" fill="url(#leaf)" stroke="#0F4524" stroke-width="3"/>
<path d="M124 184 C150 172 180 176 198 150 C170 146 140 156 124 184Z" fill="url(#leaf)" stroke="#0F4524" stroke-width="3"/>
<g stroke="#E8B923" stroke-width="4" stroke-linejoin="round">
 <path d="M128 168 C80 166 54 128 64 88 C84 104 100 112 128 112 C156 112 172 104 192 88 C202 128 176 166 128 168Z" fill="url(#petal)"/>
 <path d="M128 132 C92 128 78 96 88 62 C104 76 116 80 128 80 C140 80 152 76 168 62 C178 96 164 128 128 132Z" fill="url(#petal)"/>
 <path d="M128 112 C104 108 98 84 108 58 C116 66 122 68 128 68 C134 68 140 66 148 58 C158 84 152 108 128 112Z" fill="url(#petal)"/>
 <path d="M128 92 C116 88 114 70 124 56 C132 64 140 70 136 84 C134 90 132 92 128 92Z" fill="#8E0A1F"/>
</g>
<path d="M200 40 l6 16 16 6 -16 6 -6 16 -6 -16 -16 -6 16 -6Z" fill="#FFE58A"/>
<path d="M52 56 l4 10 10 4 -10 4 -4 10 -4 -10 -10 -4 10 -4Z" fill="#FFE58A"/>
</svg>)~";

// Shapes are listed back to front, so moving a path changes which faces, bands and bow parts show
// on top.
const char* kBox = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<defs>
 <linearGradient id="front" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8E5BD8"/><stop offset="1" stop-color="#4A2386"/></linearGradient>
 <linearGradient id="side" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6A3CB0"/><stop offset="1" stop-color="#321460"/></linearGradient>
 <linearGradient id="lid" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#A77BEA"/><stop offset="1" stop-color="#7B4CC6"/></linearGradient>
 <linearGradient id="gold" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#FFF1B8"/><stop offset="0.5" stop-color="#E0B43A"/><stop offset="1" stop-color="#9A6E12"/></linearGradient>
</defs>
<path d="M40 118 L150 132 L150 236 L40 218Z" fill="url(#front)" stroke="#2A0F52" stroke-width="4" stroke-linejoin="round"/>
<path d="M150 132 L218 112 L218 212 L150 236Z" fill="url(#side)" stroke="#2A0F52" stroke-width="4" stroke-linejoin="round"/>
<path d="M30 96 L152 112 L228 90 L108 76Z" fill="url(#lid)" stroke="#2A0F52" stroke-width="4" stroke-linejoin="round"/>
<path d="M30 96 L152 112 L152 134 L30 118Z" fill="url(#front)" stroke="#2A0F52" stroke-width="4" stroke-linejoin="round"/>
<path d="M152 112 L228 90 L228 112 L152 134Z" fill="url(#side)" stroke="#2A0F52" stroke-width="4" stroke-linejoin="round"/>
<path d="M84 103 L100 105 L100 228 L84 226Z" fill="url(#gold)" stroke="#7A540C" stroke-width="2"/>
<path d="M184 100 L198 96 L198 220 L184 224Z" fill="url(#gold)" stroke="#7A540C" stroke-width="2"/>
<path d="M62 86 L180 103 L196 98 L80 82Z" fill="url(#gold)" stroke="#7A540C" stroke-width="2"/>
<path d="M128 82 C96 40 58 46 72 72 C80 86 110 86 128 82Z" fill="url(#gold)" stroke="#7A540C" stroke-width="4" stroke-linejoin="round"/>
<path d="M128 82 C150 38 196 40 184 68 C176 84 146 86 128 82Z" fill="url(#gold)" stroke="#7A540C" stroke-width="4" stroke-linejoin="round"/>
<ellipse cx="128" cy="82" rx="12" ry="9" fill="#E0B43A" stroke="#7A540C" stroke-width="3"/>
</svg>)~";

// This gold gradient is defined apart from the one in kBox, since each string is its own document.
const char* kPitcher = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<defs>
 <linearGradient id="body" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8C8F99"/><stop offset="0.35" stop-color="#F4F5F8"/><stop offset="0.6" stop-color="#C9CCD4"/><stop offset="1" stop-color="#6E717A"/></linearGradient>
 <linearGradient id="gold" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#9A6E12"/><stop offset="0.4" stop-color="#FFF1B8"/><stop offset="1" stop-color="#B08420"/></linearGradient>
</defs>
<path d="M176 132 C206 120 222 94 236 70 C238 66 232 62 228 66 C214 84 200 100 178 108Z" fill="url(#body)" stroke="#4A4C54" stroke-width="4" stroke-linejoin="round"/>
<path d="M80 120 C46 114 34 150 50 176 C58 188 70 190 80 186" fill="none" stroke="url(#gold)" stroke-width="12" stroke-linecap="round"/>
<path d="M92 96 C70 120 64 170 80 196 C92 214 164 214 176 196 C192 170 186 120 164 96Z" fill="url(#body)" stroke="#4A4C54" stroke-width="4" stroke-linejoin="round"/>
<path d="M72 150 C100 160 156 160 184 150" fill="none" stroke="url(#gold)" stroke-width="8"/>
<path d="M78 176 C104 184 152 184 178 176" fill="none" stroke="url(#gold)" stroke-width="5"/>
<g fill="#B08420"><circle cx="100" cy="166" r="3"/><circle cx="116" cy="168" r="3"/><circle cx="132" cy="168" r="3"/><circle cx="148" cy="168" r="3"/><circle cx="160" cy="166" r="3"/></g>
<path d="M76 196 L180 196 L188 222 L68 222Z" fill="url(#gold)" stroke="#7A540C" stroke-width="4" stroke-linejoin="round"/>
<path d="M88 98 C96 80 160 80 168 98Z" fill="url(#gold)" stroke="#7A540C" stroke-width="4" stroke-linejoin="round"/>
<path d="M100 84 C104 56 152 56 156 84Z" fill="url(#body)" stroke="#4A4C54" stroke-width="4" stroke-linejoin="round"/>
<path d="M128 58 C120 50 120 40 128 30 C136 40 136 50 128 58Z" fill="url(#gold)" stroke="#7A540C" stroke-width="3"/>
<circle cx="128" cy="26" r="6" fill="#C8102E" stroke="#7A540C" stroke-width="2"/>
<path d="M108 112 C104 130 104 150 108 168" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.7"/>
</svg>)~";

}  // namespace

// fromUtf8 here and toUtf8 inside render hand the parser the same bytes as the constant.
QImage giftFlower(int side) {
    return render(QString::fromUtf8(kFlower), side);
}
QImage giftBox(int side) {
    return render(QString::fromUtf8(kBox), side);
}
QImage giftPitcher(int side) {
    return render(QString::fromUtf8(kPitcher), side);
}

}  // namespace assetgen
