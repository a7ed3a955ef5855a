// Writes the workbook export's cells with SheetJS for bench_xlsx_export: the cover sheet, the
// computation sheet's header, bands, data lines with their formulas and cached values, the
// grand total and the footer, with merged ranges, column widths and number formats (the
// community edition writes no fonts, fills or borders). Reading the input is not timed.
// Usage: node sheetjs_export.js <rows.json> <out.xlsx>; prints {"ms":..,"maxRssMB":..}.
'use strict';
const fs = require('fs');
const XLSX = require('xlsx');

const input = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const start = process.hrtime.bigint();

const wb = XLSX.utils.book_new();

const cover = {};
const put = (ws, r, c, cell) => { ws[XLSX.utils.encode_cell({r, c})] = cell; };
const text = (v) => ({t: 's', v});
put(cover, 0, 0, text(input.title));
put(cover, 1, 0, text(input.appName));
let r = 3;
for (const block of input.cover) {
  put(cover, r++, 0, text(block.title));
  for (const [label, value] of block.lines) {
    put(cover, r, 0, text(label + ':'));
    put(cover, r, 1, text(value));
    r++;
  }
  r++;
}
put(cover, r + 1, 0, text(input.generated));
cover['!ref'] = XLSX.utils.encode_range({s: {r: 0, c: 0}, e: {r: r + 1, c: 1}});
cover['!merges'] = [{s: {r: 0, c: 0}, e: {r: 0, c: 1}}, {s: {r: 1, c: 0}, e: {r: 1, c: 1}}];
cover['!cols'] = [{wch: 25}, {wch: 45}];
XLSX.utils.book_append_sheet(wb, cover, input.coverName);

const ws = {};
const merges = [];
const money = input.money;
input.headers.forEach((h, c) => put(ws, 0, c, text(h)));
let n = 1; // 0-based sheet row
const sums = [0, 0, 0, 0, 0];
for (const row of input.rows) {
  if (row.band !== null) {
    put(ws, n, 0, text(row.band));
    merges.push({s: {r: n, c: 0}, e: {r: n, c: 14}});
    n++;
  }
  const s = n + 1;
  put(ws, n, 0, {t: 'n', v: row.order});
  put(ws, n, 1, text(row.description));
  put(ws, n, 2, text(row.category));
  row.dims.forEach((d, i) => put(ws, n, 3 + i, d !== 0 ? {t: 'n', v: d, z: '#,##0.00'} : {t: 'n', v: 0}));
  put(ws, n, 6, row.formula !== null ? {t: 'n', v: row.quantity, f: row.formula.slice(1), z: '#,##0.00'}
                                     : {t: 'n', v: row.quantity, z: '#,##0.00'});
  put(ws, n, 7, text(row.unit));
  put(ws, n, 8, {t: 'n', v: row.price, z: money});
  put(ws, n, 9, {t: 'n', v: row.total, f: `G${s}*I${s}`, z: money});
  sums[0] += row.total;
  row.shares.forEach((p, i) => {
    if (p > 0) {
      const v = row.total * p / 100;
      sums[i + 1] += v;
      put(ws, n, 10 + i, {t: 'n', v, f: `J${s}*${Number.isInteger(p) ? p.toFixed(1) : p}/100`, z: money});
    }
  });
  if (row.notes !== '') put(ws, n, 14, text(row.notes));
  n++;
}
const t = n + 1; // 1-based grand-total row
put(ws, n, 0, text(input.grandTotal));
merges.push({s: {r: n, c: 0}, e: {r: n, c: 8}});
['J', 'K', 'L', 'M', 'N'].forEach((col, i) =>
  put(ws, n, 9 + i, {t: 'n', v: sums[i], f: `SUM(${col}2:${col}${t - 1})`, z: money}));
put(ws, n + 2, 0, text(input.footer[0]));
merges.push({s: {r: n + 2, c: 0}, e: {r: n + 2, c: 9}});
put(ws, n + 4, 0, text(input.footer[1]));
merges.push({s: {r: n + 4, c: 0}, e: {r: n + 4, c: 3}});
put(ws, n + 4, 4, text(input.footer[2]));
merges.push({s: {r: n + 4, c: 4}, e: {r: n + 4, c: 9}});
ws['!ref'] = XLSX.utils.encode_range({s: {r: 0, c: 0}, e: {r: n + 4, c: 14}});
ws['!merges'] = merges;
ws['!cols'] = [6, 35, 16, 10, 10, 10, 12, 8, 15, 18, 14, 14, 14, 14, 25].map((wch) => ({wch}));
XLSX.utils.book_append_sheet(wb, ws, input.computationName);

const bytes = XLSX.write(wb, {type: 'buffer', bookType: 'xlsx', compression: true});
fs.writeFileSync(process.argv[3], bytes);
const ms = Number(process.hrtime.bigint() - start) / 1e6;
process.stdout.write(JSON.stringify({ms, bytes: bytes.length, maxRssMB: process.resourceUsage().maxRSS / 1024}) + '\n');
