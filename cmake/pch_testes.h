#pragma once
// Headers of every test unit: the library's common set, the test frameworks
// and the shared fixture. Compiled once with the test-support library and
// reused by every test binary.
#include "pch_telas.h"

#include <QSignalSpy>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BaseTeste.h"
