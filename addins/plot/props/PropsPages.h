#pragma once
// The ten pages of the properties dialog, in list order.

#include "addins/plot/props/PropsChannels.h"
#include "addins/plot/props/PropsControl.h"
#include "addins/plot/props/PropsCursors.h"
#include "addins/plot/props/PropsDataView.h"
#include "addins/plot/props/PropsLabels.h"
#include "addins/plot/props/PropsLayout.h"
#include "addins/plot/props/PropsLegend.h"
#include "addins/plot/props/PropsLimits.h"
#include "addins/plot/props/PropsXAxis.h"
#include "addins/plot/props/PropsYAxes.h"
