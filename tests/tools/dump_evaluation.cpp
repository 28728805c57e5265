// Test tool: opens a project file as "既存ファイル(&O)" does, runs the input
// check and, when it passes, " 計算開始", headless through the windows' own
// handlers, and prints every result as one JSON object on standard output:
//   {"grids": {"StringGrid57": {"ColCount": 5, "RowCount": 20, "FixedRows": 1,
//     "FixedCols": 0, "cells": [[col, row, "text"], ...]}, ...},
//    "values": {"Memo1": ["line", ...], "Edit1.Text": "...", "Edit1.Colour": "lime", ...,
//               "LimitStrength.Button1Caption": "...", "LimitStrength.Button1Enabled": "true", ...,
//               "Messages": ["message box text", ...]}}
// Cells are listed row by row, every cell within the grid's extent. An edit
// without a colour of its own has no Colour entry. "Messages" holds the
// message boxes the run showed; the "LimitStrength." values are the direction
// buttons, the notes of a direction without a score and whether each
// per-storey table was written ("true" / "false"). A file that cannot be opened gives a
// message on standard error and exit code 2.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/TForm_nyuu_che.h"
#include "model/ProjectModel.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "shell/Application.h"
#include "shell/TMain_Form.h"

namespace {

using namespace clt;

std::string Json(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonList(const std::vector<std::string>& lines) {
  std::string out = "[";
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? ", " : "") + Json(lines[i]);
  return out + "]";
}

std::string ColourName(TColor c) {
  if (c == colors::clLime) return "lime";
  if (c == colors::clYellow) return "yellow";
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ColorR(c), ColorG(c), ColorB(c));
  return buf;
}

void Click(TMain_Form& main, const char* item) {
  if (TMenuItem* i = main.Menu()->Find(item)) i->Click();
}

std::string Dump(ProjectModel& m, const std::vector<std::string>& memo, const std::vector<std::string>& messages) {
  std::ostringstream out;
  out << "{\"grids\": {";
  bool firstGrid = true;
  for (const auto& [name, g] : m.Results.Grids()) {
    out << (firstGrid ? "" : ", ") << Json(name) << ": {\"ColCount\": " << g.ColCount()
        << ", \"RowCount\": " << g.RowCount() << ", \"FixedRows\": " << g.FixedRows
        << ", \"FixedCols\": " << g.FixedCols << ", \"cells\": [";
    firstGrid = false;
    bool firstCell = true;
    for (int r = 0; r < g.RowCount(); ++r)
      for (int c = 0; c < g.ColCount(); ++c) {
        out << (firstCell ? "" : ", ") << "[" << c << ", " << r << ", " << Json(g.Cell(c, r)) << "]";
        firstCell = false;
      }
    out << "]}";
  }
  out << "}, \"values\": {\"Memo1\": " << JsonList(memo);
  for (const auto& [name, edit] : m.Results.Edits) {
    out << ", " << Json(name + ".Text") << ": " << Json(edit.Text);
    if (edit.Colour) out << ", " << Json(name + ".Colour") << ": " << Json(ColourName(*edit.Colour));
  }
  // What the limit-strength tabs show beside their grids and edits.
  const LimitStrengthValues& limit = m.Results.LimitStrength;
  auto flag = [](bool b) { return Json(b ? "true" : "false"); };
  out << ", \"LimitStrength.Button1Caption\": " << Json(limit.Button1Caption)
      << ", \"LimitStrength.Button1Enabled\": " << flag(limit.Button1Enabled)
      << ", \"LimitStrength.Button2Caption\": " << Json(limit.Button2Caption)
      << ", \"LimitStrength.Button2Enabled\": " << flag(limit.Button2Enabled);
  for (int d : {DirX, DirY}) {
    const std::string dir = d == DirX ? "X" : "Y";
    const size_t i = static_cast<size_t>(d);
    out << ", " << Json("LimitStrength.OneStoreyNote." + dir) << ": " << Json(limit.OneStoreyNote[i]) << ", "
        << Json("LimitStrength.TwoStoreyNote." + dir) << ": " << Json(limit.TwoStoreyNote[i]) << ", "
        << Json("LimitStrength.PerStoreyTableShown." + dir) << ": " << flag(limit.PerStoreyTableShown[i]);
  }
  out << ", \"Messages\": " << JsonList(messages) << "}}\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: dump_evaluation PROJECT.vi3\n";
    return 1;
  }
  const std::string path = argv[1];
  ScriptedDialogs dialogs;
  HeadlessHost host;
  Application app(dialogs, [&host](TForm& f) { f.SetHost(&host); });
  ProjectModel& m = app.Model();
  AppContext& ctx = app.Context();

  dialogs.openAnswers.push_back(path);
  Click(app.MainForm(), "N8");
  if (m.CurrentFileName != path) {
    std::cerr << "dump_evaluation: cannot open " << path << "\n";
    for (const auto& msg : dialogs.messages) {
      std::string text = msg.text;
      for (char& ch : text)
        if (ch == '\r') ch = '\n';  // message boxes break lines with CR
      std::cerr << text << "\n";
    }
    return 2;
  }
  const size_t openMessages = dialogs.messages.size();

  Click(app.MainForm(), "N5");
  const std::vector<std::string> memo = ctx.Form_nyuu_che->Memo1.Lines();
  if (ctx.Form_nyuu_che->Visible() && !m.InputCheckFailed) ctx.Form_nyuu_che->Button1.Click();

  std::vector<std::string> messages;
  for (size_t i = openMessages; i < dialogs.messages.size(); ++i) messages.push_back(dialogs.messages[i].text);
  std::cout << Dump(m, memo, messages);
  return 0;
}
