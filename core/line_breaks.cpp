// SPDX-FileCopyrightText: 2026 ポルテナ開発チーム
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/line_breaks.h"

#include <QFontMetrics>

namespace portna {

QString break_between(const QStringList& words, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString longer = line + word;
        if (line.trimmed().isEmpty() || metrics.horizontalAdvance(longer.trimmed()) <= width) {
            line = longer;
        } else {
            lines << line.trimmed();
            line = word;
        }
    }
    lines << line.trimmed();
    return lines.join(u'\n');
}

}  // namespace portna
