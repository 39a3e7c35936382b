// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QFontMetrics;

namespace portna {

// The words on as few lines as fit `width`, a line broken only between two
// words, never inside one: a word goes whole onto the next line where it
// does not fit, the spaces at a break go, and a word wider than the width
// stands alone on its line.
QString break_between(const QStringList& words, const QFontMetrics& metrics, int width);

}  // namespace portna
