#pragma once
// The enumerations of the chart's properties. Plot files store them as their
// ordinals, so the order of every enumerator is fixed.

#include <QObject>

namespace PlotEnums {
Q_NAMESPACE

// Page orientation
enum TPageOrientation { poPortrait, poLandscape };
Q_ENUM_NS(TPageOrientation)

// Clipboard format
enum TClipboardFormat { cfMetafile, cfBitmap, cfJPEG };
Q_ENUM_NS(TClipboardFormat)

// Brush style
enum TBrushStyle {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};
Q_ENUM_NS(TBrushStyle)

// Pen style
enum TPenStyle {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};
Q_ENUM_NS(TPenStyle)

// Reference
enum TReference { refDataView, refChannel, refXChannelYDataView, refXDataViewYChannel };
Q_ENUM_NS(TReference)

// Reference choice
enum TReferenceChoice { rcDataView, rcChannel, rcAutomatic };
Q_ENUM_NS(TReferenceChoice)

// Gradient direction
enum TGradientDirection {
    gdTopBottom, gdBottomTop, gdLeftRight, gdRightLeft, gdTopLeftBottomRight, gdBottomRightTopLeft,
    gdBottomLeftTopRight, gdTopRightBottomLeft, gdRectangleOut, gdRectangleIn, gdCircleOut, gdCircleIn
};
Q_ENUM_NS(TGradientDirection)

// Horizontal alignment
enum THorzAlignment { haCenter, haLeft, haRight };
Q_ENUM_NS(THorzAlignment)

// Point-move style
enum TPointMoveStyle { pmsXY, pmsX, pmsY };
Q_ENUM_NS(TPointMoveStyle)

// Trace line style
enum TTraceLineStyle { tlsSolid, tlsDash, tlsDot, tlsDashDot, tlsDashDotDot };
Q_ENUM_NS(TTraceLineStyle)

// Marker style
enum TMarkerStyle {
    msCircle, msSquare, msDiamond, msCross, msPlus, msTriangleUp, msTriangleDown, msTriangleLeft,
    msTriangleRight, msVerticalLine, msHorizontalLine, msCharacter
};
Q_ENUM_NS(TMarkerStyle)

// Interpolation
enum TInterpolationStyle {
    isStraightLine, isCubicSpline, isPolynomial, isRational, isDifferential, isDifferentialTerminated
};
Q_ENUM_NS(TInterpolationStyle)

// Scale type
enum TScaleType { stLinear, stLog10 };
Q_ENUM_NS(TScaleType)

// Tracking style
enum TTrackingStyle {
    tsScaleMinMax, tsScaleMax, tsScaleMin, tsScrollSmooth, tsScrollPage, tsExpandCollapse,
    tsExpandCollapseFast, tsExpandMinMax
};
Q_ENUM_NS(TTrackingStyle)

// Tracking increment
enum TTrackingIncrementStyle { tisMinimum, tisMajor, tisMinor };
Q_ENUM_NS(TTrackingIncrementStyle)

// First-align style
enum TTrackingAlignFirstStyle { tafsMin, tafsMax, tafsAuto, tafsNone };
Q_ENUM_NS(TTrackingAlignFirstStyle)

// Precision style
enum TPrecisionStyle { psSignificantDigits, psFixedDecimalPlaces };
Q_ENUM_NS(TPrecisionStyle)

// Text format
enum TTextFormat { tfValue, tfExponent, tfPrefix, tfDateTime, tfPrice32nds, tfThousands };
Q_ENUM_NS(TTextFormat)

// Cartesian style
enum TCartesianStyle { csNone, csMaster, csChild };
Q_ENUM_NS(TCartesianStyle)

// Grid line style
enum TGridLineStyle { glsSolid, glsDash, glsDot };
Q_ENUM_NS(TGridLineStyle)

// Cursor style
enum TCursorStyle { cursValueXY, cursValueX, cursValueY, cursDeltaX, cursDeltaY, cursInverseDeltaX };
Q_ENUM_NS(TCursorStyle)

// Hint side
enum THintSide { hsBottomRight, hsTopLeft };
Q_ENUM_NS(THintSide)

// Limit style
enum TLimitStyle { lsLineX, lsLineY, lsBandX, lsBandY, lsPolyBandX, lsPolyBandY };
Q_ENUM_NS(TLimitStyle)

// Annotation style
enum TAnnotationStyle {
    asText, asLine, asRectangle, asLineX, asLineY, asImage, asTextRectangle, asEllipse, asTextBox,
    asEllipse2, asPolygon
};
Q_ENUM_NS(TAnnotationStyle)

// Rotation
enum TRotation { rNone, r90, r180, r270 };
Q_ENUM_NS(TRotation)

// Control alignment
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
Q_ENUM_NS(TAlign)

} // namespace PlotEnums
