// Front door of the engine's UI: widgets and their kinds, the layout reader,
// touch groups, scroll panels, scroll and table views. (The screen capture
// lives in ScreenShot.h, target engine_ui_screenshot.)
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollPanel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"
