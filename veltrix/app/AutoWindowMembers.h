// The published members of IVTWindow with their dispids, as every window
// object declares them (TAutoWindow for the program's windows, TAutoMainForm
// for the main window). Both classes publish the same interface, so the
// table lives here once; a class puts VELTRIX_IVTWINDOW_MEMBERS right after
// Q_OBJECT and provides the named getters and setters.
#pragma once

#include <QObject>

#define VELTRIX_IVTWINDOW_MEMBERS                                                       \
    Q_CLASSINFO("Interface", "IVTWindow")                                               \
    Q_CLASSINFO("DispId:Caption", "0")                                                  \
    Q_CLASSINFO("DispId:Application", "1")                                              \
    Q_CLASSINFO("DispId:Collection", "2")                                               \
    Q_CLASSINFO("DispId:IsVisible", "3")                                                \
    Q_CLASSINFO("DispId:IsActive", "4")                                                 \
    Q_CLASSINFO("DispId:Height", "5")                                                   \
    Q_CLASSINFO("DispId:Width", "6")                                                    \
    Q_CLASSINFO("DispId:Left", "7")                                                     \
    Q_CLASSINFO("DispId:Top", "8")                                                      \
    Q_CLASSINFO("DispId:WindowState", "9")                                              \
    Q_CLASSINFO("DispId:Close", "10")                                                   \
    Q_CLASSINFO("DispId:Type", "11")                                                    \
    Q_CLASSINFO("DispId:SetType", "12")                                                 \
    Q_CLASSINFO("DispId:Next", "13")                                                    \
    Q_CLASSINFO("DispId:Previous", "14")                                                \
    Q_CLASSINFO("DispId:Document", "15")                                                \
    Q_CLASSINFO("DispId:Object", "16")                                                  \
    Q_CLASSINFO("DispId:ObjectKind", "17")                                              \
    Q_CLASSINFO("DispId:HWnd", "18")                                                    \
    Q_CLASSINFO("DispId:Kind", "19")                                                    \
    Q_CLASSINFO("DispId:WindowStyle", "20")                                             \
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)                           \
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)                     \
    Q_PROPERTY(ComPtr<IVTWindows> Collection READ Collection)                           \
    Q_PROPERTY(bool IsVisible READ IsVisible WRITE setIsVisible)                        \
    Q_PROPERTY(bool IsActive READ IsActive WRITE setIsActive)                           \
    Q_PROPERTY(int Height READ Height WRITE setHeight)                                  \
    Q_PROPERTY(int Width READ Width WRITE setWidth)                                     \
    Q_PROPERTY(int Left READ Left WRITE setLeft)                                        \
    Q_PROPERTY(int Top READ Top WRITE setTop)                                           \
    Q_PROPERTY(int WindowState READ windowStateValue WRITE setWindowStateValue)         \
    Q_PROPERTY(QString Type READ Type)                                                  \
    Q_PROPERTY(ComPtr<IVTDocument> Document READ Document)                              \
    Q_PROPERTY(ComPtr<IDispatch> Object READ Object)                                    \
    Q_PROPERTY(QString ObjectKind READ ObjectKind)                                      \
    Q_PROPERTY(int HWnd READ HWnd)                                                      \
    Q_PROPERTY(QString Kind READ Kind)                                                  \
    Q_PROPERTY(int WindowStyle READ windowStyleValue WRITE setWindowStyleValue)
