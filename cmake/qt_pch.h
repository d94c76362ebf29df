// The Qt widget headers and standard headers the suite's Qt sources read
// most, compiled once for the Qt libraries and programs (cmake/Suite.cmake).
// Qt's headers read <string>, so GCC 12 loses the diagnostic regions of
// <bits/char_traits.h> here (see cmake/suite_pch.h): a Qt source that
// meets a false array-bounds warning of an inlined string copy at -O2 goes
// without it (source property SKIP_PRECOMPILE_HEADERS).
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
