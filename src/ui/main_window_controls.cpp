// The main window's controls as designed: containers, captions, tooltips, places (twips,
// relative to the container) and start values, and the menus with their ticks.
#include <memory>
#include <vector>

#include "ui/main_window.h"

namespace velmora::ui {
namespace {

// Row heights of the panel, in twips.
constexpr int kRow = 330;     // one row of boxes and buttons
// A box or button is 300 twips tall inside a 330-twip row, so stacked rows keep a 30-twip gap; the
// region rows of Solid A sit at 1530, 1860 and 2190.
constexpr int kBox = 300;     // a text box or button
constexpr int kLabel = 255;   // a label
constexpr int kBar = 240;     // a scroll bar
// Every frame on the panel is this wide; at left 60 inside the 3975-twip SSTab1, that leaves 210
// twips to the right.
constexpr int kFrameWidth = 3705;

// The parent is set before Move, so left and top are read relative to that container, not to the
// form. An empty caption leaves the control's caption as it was, which is how lblXYZ and Label3
// start with no text.
void Place(forms::Control& c, forms::Control* parent, int left, int top, int width, int height,
           const std::string& caption = {}) {
  c.SetParent(parent);
  c.Move(left, top, width, height);
  if (!caption.empty()) c.SetCaption(caption);
}

}  // namespace

void Fom3d::CreateControls() {
  form.SetCaption("Velmora 3D");
  form.Move(0, 0, 14970, 11115);
  forms::Control* top = &form;
  // Placing a control only gives it a container and a place; adopt also registers it with the
  // form, so each control set up below is passed to adopt as well.
  auto adopt = [this](forms::Control& c) { form.Adopt(c); };

  // ---- window parts ----
  Place(Toolbar1, top, 0, 0, 14970, 450);
  // Each pair gives a toolbar button's key and its tip text.
  for (const auto& [key, tip] : std::vector<std::pair<std::string, std::string>>{
           {"opend", "Open file"}, {"saved", "Save file"}, {"newd", "Clean"},
           {"plotd", "Plot A"}, {"plotp", "Plot In Paramater"}, {"cutd", "Plot B"},
           {"setdp", "Calculate Value"}, {"expred", "Show Expression"}})
    Toolbar1.AddButton(key, tip);
  adopt(Toolbar1);
  adopt(StatusBar1);
  Place(Picture1, top, 495, 540, 8715, 8715);
  adopt(Picture1);
  // ProgressBar2 is a child of Picture1: top 8505 plus height 165 ends at 8670, inside Picture1's
  // 8715-twip height, along its lower edge.
  Place(ProgressBar2, &Picture1, 0, 8505, 3885, 165);
  adopt(ProgressBar2);
  // The formula panel lies over the top strip of the 3D view (450 to 1680 against Picture1
  // starting at 540), so it starts hidden.
  Place(Picture2, top, 585, 450, 8700, 1230);
  Picture2.SetVisible(false);
  adopt(Picture2);
  // Both cursor boxes are hidden 480-twip squares at the form's corner; they only carry the mouse
  // icons set next.
  for (PictureBox* p : {&picRotat, &picZoom}) {
    Place(*p, top, 0, 0, 480, 480);
    p->SetVisible(false);
    adopt(*p);
  }
  picRotat.SetMouseIcon("rotate");
  picZoom.SetMouseIcon("zoom");
  // SSTab1 starts at 10350, to the right of Picture1, which ends at 495 + 8715 = 9210.
  Place(SSTab1, top, 10350, 450, 3975, 7845);
  adopt(SSTab1);
  SSTab1.SetTabCaption(0, "F(x,y,z)=0");
  SSTab1.SetTabCaption(1, "x,y,z--f(u,v),f(t)");
  // The two tab pages are the containers for the frames below; which frame sits on which page
  // decides its tab.
  forms::Frame* page0 = &SSTab1.Page(0);
  forms::Frame* page1 = &SSTab1.Page(1);

  // ---- tab 0, frame "Solid A" ----
  Frame& solidA = Frame1(0);
  // Frame1 has no index 6, so the frame indices do not follow their order on screen: Solid A is 0,
  // Solid B 3, Calculate Value 4, Paramater 1, Paramater2 7, the mode frame 2 and the statistics
  // frame 5.
  Place(solidA, page0, 60, 60, kFrameWidth, 4380, "Solid A");
  adopt(solidA);
  Place(Combo1, &solidA, 120, 240, 3465, kBox);
  adopt(Combo1);
  // Text3 is multi-line and two rows tall (600 twips), because a solid's formula can be long.
  Place(Text3, &solidA, 120, 570, 3465, 600);
  Text3.SetMultiLine(true);
  Text3.SetMaxLength(kFormulaBoxLength);
  Text3.SetText("(x^2+y^2-1)*(x^2+z^2-1)-1=0");
  adopt(Text3);
  Place(Label13, &solidA, 120, 1230, 850, kLabel, "Coordinate");
  adopt(Label13);
  const char* coordCaptions[3] = {"Rectangular", "Cylinder", "Sphere"};
  // Lefts and widths keep the three buttons apart: 980 + 1100 = 2080 ends before 2100, 2100 + 740
  // = 2840 before 2860, and the last ends at 3600.
  for (int i = 0; i < 3; ++i) {
    const int left[3] = {980, 2100, 2860}, width[3] = {1100, 740, 740};
    Place(optCood(i), &solidA, left[i], 1200, width[i], kBox, coordCaptions[i]);
    optCood(i).SetGraphical(true);
    adopt(optCood(i));
  }
  // Each tooltip tells what its letter means in the rectangular, cylinder and sphere coordinate
  // systems.
  const char* letterTips[3] = {"直角坐标系下为X,柱坐标系下为r,球坐标系下为r.",
                               "直角坐标系下为Y,柱坐标系下为θ,球坐标系下为θ.",
                               "直角坐标系下为Z,柱坐标系下为Z,球坐标系下为φ."};
  const char* letters[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    // The label is moved down 30 twips so its 255-twip text sits centred against the 300-twip
    // boxes of the same row.
    int y = 1530 + kRow * i;
    // Text1(0..2) hold the low ends and Text2(0..2) the high ends of the region, so it starts as
    // -2..2 on each axis.
    Place(Text1(i), &solidA, 120, y, 1500, kBox);
    Text1(i).SetText("-2");
    Place(Label1(i), &solidA, 1680, y + 30, 360, kLabel, letters[i]);
    Label1(i).SetToolTip(letterTips[i]);
    Label1(i).SetFontName("arial");
    Place(Text2(i), &solidA, 2085, y, 1500, kBox);
    Text2(i).SetText("2");
    adopt(Text1(i));
    adopt(Label1(i));
    adopt(Text2(i));
  }
  // The Grid row at 2550 follows the third region row, which ends at 2190 + 300 = 2490.
  Place(Label2(0), &solidA, 120, 2550, 500, kLabel, "Grid");
  adopt(Label2(0));
  Place(lblXYZ, &solidA, 650, 2550, 1650, kLabel);
  adopt(lblXYZ);
  Place(chkUseDegree, &solidA, 2400, 2520, 1185, kBox, "Degree");
  adopt(chkUseDegree);
  Label* axisLabels[3] = {&Label9, &Label10, &Label11};
  const char* axisNames[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    // Scroll bar rows are 285 apart (2850, 3135, 3420); each bar runs 1..30 and starts at 12.
    int y = 2850 + 285 * i;
    Place(*axisLabels[i], &solidA, 120, y, 250, kLabel, axisNames[i]);
    adopt(*axisLabels[i]);
    Place(Hscroll1(i), &solidA, 400, y, 2600, kBar);
    Hscroll1(i).SetRange(1, 30);
    Hscroll1(i).SetValue(12);
    adopt(Hscroll1(i));
    Place(Label3(i), &solidA, 3100, y, 480, kLabel);
    adopt(Label3(i));
  }
  // chkXYZ at 3690 follows the last bar, which ends at 3420 + 240 = 3660.
  Place(chkXYZ, &solidA, 120, 3690, 700, kBox, "XYZ");
  chkXYZ.SetGraphical(true);
  chkXYZ.SetValue(1);
  adopt(chkXYZ);
  Place(HScroll2, &solidA, 900, 3720, 2100, kBar);
  HScroll2.SetRange(1, 30);
  HScroll2.SetValue(12);
  adopt(HScroll2);
  Place(chkUseMyEngine, &solidA, 120, 4020, 1500, 270, "自定义");
  chkUseMyEngine.SetValue(1);
  adopt(chkUseMyEngine);
  // Command1 has a place but is hidden, so the user cannot click it.
  Place(Command1, &solidA, 2600, 4020, 900, kBox, "Cal");
  Command1.SetVisible(false);
  adopt(Command1);

  // ---- tab 0, frame "Solid B" ----
  Frame& solidB = Frame1(3);
  // Solid B starts at 4500 = 60 + 4380 + 60, one 60-twip gap below Solid A.
  Place(solidB, page0, 60, 4500, kFrameWidth, 1230, "Solid B");
  adopt(solidB);
  Place(txtCondition, &solidB, 120, 240, 3465, 540);
  txtCondition.SetMultiLine(true);
  txtCondition.SetMaxLength(kFormulaBoxLength);
  txtCondition.SetText("y^2-x-z^2=0");
  adopt(txtCondition);
  const char* styleCaptions[4] = {"A+", "A-", "B+", "B-"};
  // A+, B+ and B- start checked and A- unchecked; the 420-wide buttons at 120, 560, 1000 and 1440
  // end at 1860, where chkCutLine begins.
  const int styleValues[4] = {1, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    Place(chkStyle(i), &solidB, 120 + 440 * i, 840, 420, kBox, styleCaptions[i]);
    chkStyle(i).SetGraphical(true);
    chkStyle(i).SetValue(styleValues[i]);
    adopt(chkStyle(i));
  }
  Place(chkCutLine, &solidB, 1860, 840, 360, kBox, "L");
  chkCutLine.SetGraphical(true);
  chkCutLine.SetValue(1);
  adopt(chkCutLine);
  Place(chkTspCutFace, &solidB, 2280, 840, 1380, kBox, "Transparent");
  adopt(chkTspCutFace);
  // cmdCalCut shares its place with chkStyle(0), which works only because it stays hidden.
  Place(cmdCalCut, &solidB, 120, 840, 900, kBox, "执行剪裁计算");
  cmdCalCut.SetVisible(false);
  adopt(cmdCalCut);

  // ---- tab 0, frame "Calculate Value" ----
  Frame& calc = Frame1(4);
  // 5790 = 4500 + 1230 + 60, one gap below Solid B.
  Place(calc, page0, 60, 5790, kFrameWidth, 1320, "Calculate Value");
  adopt(calc);
  Place(txtVar1, &calc, 120, 240, 900, kBox);
  txtVar1.SetText("0");
  adopt(txtVar1);
  Place(txtVar2, &calc, 1080, 240, 900, kBox);
  txtVar2.SetText("0");
  adopt(txtVar2);
  const char* planeCaptions[3] = {"XY", "YZ", "XZ"};
  for (int i = 0; i < 3; ++i) {
    // The plane buttons sit at 2040, 2560 and 3080; none is chosen here.
    Place(Option1(i), &calc, 2040 + 520 * i, 240, 500, kBox, planeCaptions[i]);
    Option1(i).SetGraphical(true);
    adopt(Option1(i));
  }
  Place(Label8, &calc, 120, 630, 500, kLabel, "Val.=");
  adopt(Label8);
  Place(List1, &calc, 650, 570, 1900, 660);
  adopt(List1);
  Place(chkShowInPic, &calc, 2650, 600, 900, 270, "Show");
  chkShowInPic.SetValue(1);
  adopt(chkShowInPic);
  Place(Command2, &calc, 2650, 900, 900, kBox, "Set");
  Command2.SetVisible(false);
  adopt(Command2);

  // ---- tab 1, frame "Paramater" ----
  Frame& param = Frame1(1);
  Place(param, page1, 60, 60, kFrameWidth, 3240, "Paramater");
  adopt(param);
  Place(chkv, &param, 120, 2880, 1200, 270, "激活参数v");
  chkv.SetValue(1);
  chkv.SetVisible(false);
  adopt(chkv);
  // Check1 is split between two frames: index 1 lies here and index 0 in Paramater2.
  Place(Check1(1), &param, 1400, 2880, 800, 270, "Show");
  Check1(1).SetVisible(false);
  adopt(Check1(1));
  const char* compLabels[3] = {"X=", "Y=", "Z="};
  for (int i = 0; i < 3; ++i) {
    int y = 240 + kRow * i;
    Place(Label14(i), &param, 120, y + 30, 350, kLabel, compLabels[i]);
    adopt(Label14(i));
    Place(txtFunction(i), &param, 480, y, 3105, kBox);
    txtFunction(i).SetMaxLength(kFormulaBoxLength);
    adopt(txtFunction(i));
  }
  Place(Label4, &param, 120, 1260, 700, kLabel, "Varible");
  adopt(Label4);
  Place(Option2, &param, 850, 1230, 850, kBox, "u, v");
  Place(Option3, &param, 1750, 1230, 850, kBox, "x, y");
  Place(Option4, &param, 2650, 1230, 600, kBox, "t");
  for (OptionButton* o : {&Option2, &Option3, &Option4}) adopt(*o);
  const char* paramNames[2] = {"u", "v"};
  const char* lowStart[2] = {"0", "0"};
  const char* highStart[2] = {"180", "360"};
  // Text1(3..4) and Text2(3..4) share arrays with the region boxes but lie in this frame, so
  // Text1_Change and Text2_Change get index 3 or 4 for them. u starts at 0..180 and v at 0..360,
  // with Degree checked below.
  for (int i = 0; i < 2; ++i) {
    int y = 1590 + kRow * i;
    Place(Text1(3 + i), &param, 120, y, 1500, kBox);
    Text1(3 + i).SetText(lowStart[i]);
    Place(Label15(i), &param, 1680, y + 30, 360, kLabel, paramNames[i]);
    Place(Text2(3 + i), &param, 2085, y, 1500, kBox);
    Text2(3 + i).SetText(highStart[i]);
    adopt(Text1(3 + i));
    adopt(Label15(i));
    adopt(Text2(3 + i));
  }
  Place(chkUseDegree2, &param, 120, 2250, 1200, 270, "Degree");
  chkUseDegree2.SetValue(1);
  adopt(chkUseDegree2);
  for (int i = 0; i < 2; ++i) {
    int y = 2580 + 285 * i;
    Place(Label16(i), &param, 120, y, 250, kLabel, paramNames[i]);
    Place(HScroll3(i), &param, 400, y, 2600, kBar);
    // These bars run 1..100 and start at 30; Label17 is given the caption 30 to match, unlike
    // Label3, which starts empty.
    HScroll3(i).SetRange(1, 100);
    HScroll3(i).SetValue(30);
    Place(Label17(i), &param, 3100, y, 480, kLabel, "30");
    adopt(Label16(i));
    adopt(HScroll3(i));
    adopt(Label17(i));
  }
  Place(Command5, &param, 2400, 2250, 900, kBox, "Plot");
  Command5.SetVisible(false);
  adopt(Command5);

  // ---- tab 1, frame "Paramater2" ----
  Frame& param2 = Frame1(7);
  // 3360 = 60 + 3240 + 60, one gap below Paramater.
  Place(param2, page1, 60, 3360, kFrameWidth, 2670, "Paramater2");
  param2.SetVisible(false);  // on the form, but not shown: only code reaches its controls
  adopt(param2);
  Place(Check1(0), &param2, 120, 240, 800, 270, "Show");
  adopt(Check1(0));
  for (int i = 0; i < 3; ++i) {
    int y = 570 + kRow * i;
    Place(Label18(i), &param2, 120, y + 30, 350, kLabel, compLabels[i]);
    Place(Text4(i), &param2, 480, y, 3105, kBox);
    Text4(i).SetMaxLength(kFormulaBoxLength);
    adopt(Label18(i));
    adopt(Text4(i));
  }
  const char* high2[2] = {"3.14", "6.28"};
  for (int i = 0; i < 2; ++i) {
    int y = 1560 + kRow * i;
    Place(Text5(i), &param2, 120, y, 1500, kBox);
    Text5(i).SetText("0");
    Place(Label19(i), &param2, 1680, y + 30, 360, kLabel, paramNames[i]);
    Place(Text6(i), &param2, 2085, y, 1500, kBox);
    Text6(i).SetText(high2[i]);
    adopt(Text5(i));
    adopt(Label19(i));
    adopt(Text6(i));
  }
  // Command4 is visible, but its frame is hidden, so it is never shown.
  Place(Command4, &param2, 120, 2220, 1000, kBox, "计算");
  adopt(Command4);

  // ---- outside the tabs: display mode, statistics, the hidden mode buttons ----
  Frame& mode = Frame1(2);
  // The mode frame at 8355 sits one gap below SSTab1 (450 + 7845 + 60); neither mode button is
  // chosen here.
  Place(mode, top, 10350, 8355, kFrameWidth, 660, "选择显示模式");
  adopt(mode);
  Place(optOG, &mode, 120, 240, 1500, kBox, "OpenGL");
  Place(optSF, &mode, 1740, 240, 1500, kBox, "Software");
  for (OptionButton* o : {&optOG, &optSF}) {
    o->SetGraphical(true);
    adopt(*o);
  }
  Frame& stats = Frame1(5);
  // 9075 = 8355 + 660 + 60.
  Place(stats, top, 10350, 9075, kFrameWidth, 1230, "结果统计");
  adopt(stats);
  Label* statLabels[4] = {&lblTime, &lblVNum, &lblTNum, &lblPN};
  const char* statCaptions[4] = {"计算时间:", "顶点数量:", "三角形数量:", "多边形数量:"};
  for (int i = 0; i < 4; ++i) {
    // The four labels are 225 apart (240, 465, 690, 915); the last ends at 1140, inside the
    // 1230-twip frame.
    Place(*statLabels[i], &stats, 120, 240 + 225 * i, 3465, 225, statCaptions[i]);
    adopt(*statLabels[i]);
  }
  // optBase and optPara are hidden buttons at the form's corner and are set only from code.
  Place(optBase, top, 0, 0, 600, kBox, "fun");
  Place(optPara, top, 600, 0, 600, kBox, "para");
  for (OptionButton* o : {&optBase, &optPara}) {
    o->SetGraphical(true);
    o->SetVisible(false);
    adopt(*o);
  }
}

void Fom3d::CreateMenus() {
  struct Item {
    MenuEntry* entry;  // nullptr: a separator
    const char* caption;
    bool checked = false;
    bool visible = true;
  };
  // Menus are appended to form.Menus() in call order, and items to each menu's Entries() in list
  // order, so these calls set the order of the menu bar and of each menu.
  auto menu = [this](MenuEntry& top, const char* caption, std::initializer_list<Item> items) {
    top.SetCaption(caption);
    form.Adopt(top);
    form.Menus().push_back(&top);
    for (const Item& it : items) {
      MenuEntry* e = it.entry;
      if (e == nullptr) {
        // Each separator item gets a new entry kept in separators_, so it lives as long as the
        // window and no two separators share one entry.
        separators_.push_back(std::make_unique<MenuEntry>("-"));
        e = separators_.back().get();
        e->SetSeparator(true);
      } else {
        e->SetCaption(it.caption);
        e->SetChecked(it.checked);
        e->SetVisible(it.visible);
      }
      e->SetParent(&top);
      form.Adopt(*e);
      top.Entries().push_back(e);
    }
  };
  // sep keeps the default unchecked and visible flags.
  const Item sep{nullptr, ""};
  menu(menuFile, "File", {{&menuOpenFile, "Open"}, {&menuSave, "Save"}, {&menuClear, "New"},
                          {&menuSaveP, "Image"}, sep, {&menuExit, "Exit"}});
  menu(menuOptd, "Operate", {{&menuCl, "Clean"}, sep, {&menuPlotd, "Plot A"}, {&menuCutd, "Plot B"},
                             {&manuPara, "Plot In Paramater"}, {&menuSetP, "Calculate"}});
  // The fourth flag hides 计算误差, 计算网格线, 曲面边界坐标值 and Staircase while keeping them in the menu;
  // 曲面边界坐标值 starts checked though hidden.
  menu(menuDisplay, "Show",
       {{&menuPoint, "Points"}, {&menuW, "Line"}, {&menuFace, "Face", true}, sep,
        {&menuTriangle, "Triangle"}, {&menuE, "Polygon", true}, {&menuNormal, "Vector"},
        {&menuShowError, "计算误差", false, false}, {&menuCube, "计算网格线", false, false}, sep,
        {&menuAxis, "Coordinate", true}, {&menuAxisValue, "Graduation", true},
        {&menuDefLine, "Region", true}, {&menuBorderLine, "Border body", true},
        {&menuBorderText, "曲面边界坐标值", true, false}, sep, {&menuSmooth, "Smooth", true},
        {&menuCT, "Staircase", false, false}, {&menuLight, "Light", true}, sep,
        {&menuCenter, "Change Centrel"}, {&menuScale, "Change Scale"}, sep,
        {&menuColor, "Set Color"}});
  menu(menuPick, "拾取", {{&menuPickP, "拾取点"}, {&menuPickFace, "拾取面"}});
  // The pick menu is built and added to the menu bar like the others, then hidden as a whole.
  menuPick.SetVisible(false);
  menu(menuView, "View",
       {{&menuResetView, "Return"}, sep, {&menuFront, "Front"}, {&menuBack, "Rear"},
        {&menuLeft, "Left"}, {&menuRight, "Right"}, {&menuTop, "Top"}, {&menuBottom, "Bottom"},
        {&menuPresv, "Side"}, sep, {&menuZoomIn, "Zoom In"}, {&menuZoomOut, "Zoom Out"}, sep,
        {&menuPerspective, "Set Transparency", true}});
  // Middle precision starts checked and Higher precision does not.
  menu(menuCal, "Calculate", {{&menuTET, "Higher precision"}, {&menuCubes, "Middle precision", true}});
  // The OpenGL entry starts checked and Site does not.
  menu(helpp, "Help", {{&helpd, "Help"}, {&menuOG, "OpenGL", true}, {&menuSf, "Site"}});
}

}  // namespace velmora::ui
