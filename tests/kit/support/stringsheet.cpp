/*
 * Turns key and text pairs into workbook XML in memory and merges those bytes into a string table,
 * so no strings file is needed on disk.
 */
#include "kit/support/stringsheet.h"

#include "core/files/stringtable.h"

std::string StringSheet(const TStringRows& rows) {
    std::string s = "<Workbook><Worksheet><Table>\n";
    for (const auto& r : rows) {
        s += "<Row><Cell><Data ss:Type=\"String\">" + r.first +
             "</Data></Cell><Cell><Data ss:Type=\"String\">" + r.second + "</Data></Cell></Row>\n";
    }
    return s + "</Table></Worksheet></Workbook>\n";
}

void MergeStrings(TStringTable* table, const TStringRows& rows) {
    const std::string text = StringSheet(rows);
    table->MergeStringBuffer(text.data(), text.size());
}

// The %03d groups keep their zeros: 1005 is shown as "1,005", not "1,5". Each percent sign is
// doubled here because the rows go into the sheet unchanged.
void MergeNumberFormats(TStringTable* table) {
    MergeStrings(table, {
                            {"localizer_number_tens_format", "%%d"},
                            {"localizer_number_thousands_format", "%%d,%%03d"},
                            {"localizer_number_millions_format", "%%d,%%03d,%%03d"},
                            {"localizer_number_billions_format", "%%d,%%03d,%%03d,%%03d"},
                        });
}
