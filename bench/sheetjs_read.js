// Reads one sheet of a workbook with SheetJS the way the XLSX reader does (parse the archive,
// then the sheet's rows as arrays) and prints the rows found and the time of each read.
// Run by bench_xlsx_import: node sheetjs_read.js <file.xlsx> <sheet> <reads>
'use strict';
const fs = require('fs');
const XLSX = require('xlsx');

const [file, sheet, readsArg] = process.argv.slice(2);
const bytes = fs.readFileSync(file);
const reads = Number(readsArg) || 10;

function read() {
  const workbook = XLSX.read(bytes, { type: 'buffer', sheets: sheet });
  return XLSX.utils.sheet_to_json(workbook.Sheets[sheet], { header: 1 }).length;
}

for (let i = 0; i < 3; i++) read(); // let the JIT settle first
const seconds = [];
let rows = 0;
for (let i = 0; i < reads; i++) {
  const start = process.hrtime.bigint();
  rows = read();
  seconds.push(Number(process.hrtime.bigint() - start) / 1e9);
}
process.stdout.write(JSON.stringify({ rows, seconds }) + '\n');
