// The Qt tests' precompiled header: QtTest over the Qt sources' one
// (cmake/qt_pch.h).
#pragma once

#include <QtTest>
