// Renders the benchmark's 10-column takeoff table with pdfmake: the same rows, bands, notes,
// section totals, header row, stripes, rules and numbered header and footer as the C++ side.
// Usage: node render_table.js <rows> <iterations>; prints one "milliseconds bytes" line per
// iteration, then "maxrss <kilobytes> kb". Only bench_pdf_export runs it.
'use strict';

const PdfPrinter = require('pdfmake');

const printer = new PdfPrinter({
  Helvetica: {
    normal: 'Helvetica',
    bold: 'Helvetica-Bold',
    italics: 'Helvetica-Oblique',
    bolditalics: 'Helvetica-BoldOblique',
  },
});

const german = new Intl.NumberFormat('de-DE', { minimumFractionDigits: 2, maximumFractionDigits: 2 });
const money = (v) => german.format(v) + '\u00A0';
const dim = (v) => (v ? v.toFixed(2) : '-');

// Must match benchRows() in bench_pdf_export.cpp.
function rows(n) {
  const out = [];
  for (let i = 1; i <= n; ++i) {
    out.push({
      order: i,
      description: `Row ${i}: reinforced concrete for strip foundations, dosed at 350 kg/m³`,
      section: `section_${Math.floor((i - 1) / 25)}`,
      notes: i % 10 === 0 ? `Checked on site, ${i}` : '',
      multiplier: i % 3 === 0 ? 2 : 1,
      length: 1 + (i % 7) * 0.5,
      width: 0.6,
      height: i % 2 === 0 ? 0.4 : 0,
      unitPrice: 85 + (i % 11),
    });
  }
  return out;
}

function quantity(r) {
  const d = (v) => (v ? v : 1);
  return r.multiplier * d(r.length) * d(r.width) * d(r.height);
}

function definition(list) {
  const rule = { fontSize: 8, color: '#212121' };
  const head = ['#', 'Description', 'Custom Note', 'n', 'L', 'l/e', 'H/P', 'Quantity', 'Unit Price', 'Total']
    .map((t) => ({ text: t, bold: true, color: '#FFFFFF', fillColor: '#1565C0', alignment: 'center', fontSize: 8 }));
  const body = [head];
  const sums = new Map();
  const last = new Map();
  list.forEach((r, i) => {
    sums.set(r.section, (sums.get(r.section) || 0) + quantity(r) * r.unitPrice);
    last.set(r.section, i);
  });
  let lastSection = '';
  list.forEach((r, i) => {
    if (r.section !== lastSection) {
      body.push([{ text: 'Elenco Prezzi', colSpan: 10, bold: true, fontSize: 8.5, color: '#0D47A1', fillColor: '#E3F2FD' },
        '', '', '', '', '', '', '', '', '']);
      lastSection = r.section;
    }
    const q = quantity(r);
    const fill = i % 2 === 1 ? '#F8F8F8' : null;
    const cell = (text, alignment, extra) => Object.assign({ text, alignment, fillColor: fill }, rule, extra || {});
    body.push([
      cell(String(r.order), 'center'),
      cell(r.description, 'left'),
      cell('NEW', 'center'),
      cell(r.multiplier === 1 ? '' : String(r.multiplier), 'center'),
      cell(dim(r.length), 'right'),
      cell(dim(r.width), 'right'),
      cell(dim(r.height), 'right'),
      cell(german.format(q) + ' m³', 'right'),
      cell(money(r.unitPrice), 'right'),
      cell(money(q * r.unitPrice), 'right', { bold: true }),
    ]);
    if (r.notes) {
      body.push(['', { text: '> ' + r.notes, italics: true, fontSize: 7, color: '#616161' }, '', '', '', '', '', '', '', '']);
    }
    if (last.get(r.section) === i) {
      const t = { bold: true, fontSize: 8, color: '#0D47A1', alignment: 'right', fillColor: '#E8EAF6' };
      body.push([...Array(8)].map(() => ({ text: '', fillColor: '#E8EAF6' }))
        .concat([Object.assign({ text: 'Section total' }, t), Object.assign({ text: money(sums.get(r.section)) }, t)]));
    }
  });
  const grey = '#CCCCCC';
  return {
    pageSize: 'A4',
    pageMargins: [36, 66, 36, 58],
    defaultStyle: { font: 'Helvetica' },
    info: { title: 'BILL OF QUANTITIES — Bench client', author: 'Bench technician' },
    header: () => ({
      margin: [36, 32, 36, 0],
      columns: [
        { text: 'BILL OF QUANTITIES — Bench client', bold: true, fontSize: 9, color: '#0D47A1' },
        { text: 'EUR  |  05/03/2025', bold: true, fontSize: 9, color: '#1565C0', alignment: 'right' },
      ],
    }),
    footer: (page, count) => ({
      margin: [36, 10, 36, 0],
      columns: [
        { text: 'Professional Quillbrook', fontSize: 7.5, color: '#616161' },
        { text: `Page ${page} / ${count}`, fontSize: 7.5, color: '#616161', alignment: 'right' },
      ],
    }),
    content: [{
      table: { headerRows: 0, widths: [20, '*', 48, 24, 34, 34, 34, 46, 52, 58], body },
      layout: {
        hLineWidth: () => 0.25, vLineWidth: () => 0.25, hLineColor: () => grey, vLineColor: () => grey,
        paddingLeft: () => 4, paddingRight: () => 4, paddingTop: () => 4, paddingBottom: () => 4,
      },
    }],
  };
}

function render(dd) {
  return new Promise((resolve, reject) => {
    const doc = printer.createPdfKitDocument(dd);
    const chunks = [];
    doc.on('data', (c) => chunks.push(c));
    doc.on('end', () => resolve(Buffer.concat(chunks)));
    doc.on('error', reject);
    doc.end();
  });
}

async function main() {
  const n = Number(process.argv[2] || 500);
  const iterations = Number(process.argv[3] || 1);
  const list = rows(n);
  for (let k = 0; k < iterations; ++k) {
    const start = process.hrtime.bigint();
    const bytes = await render(definition(list));
    const ms = Number(process.hrtime.bigint() - start) / 1e6;
    process.stdout.write(`${ms} ${bytes.length}\n`);
    if (process.env.QB_BENCH_PDF_OUT) {
      require('fs').writeFileSync(process.env.QB_BENCH_PDF_OUT, bytes);
    }
  }
  process.stdout.write(`maxrss ${process.resourceUsage().maxRSS} kb\n`);
}

main().catch((e) => { process.stderr.write(String(e && e.stack || e) + '\n'); process.exit(1); });
