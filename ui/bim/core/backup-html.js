// The printable volume back-up of the model ("backup-volume-bim.html"): for every ticked group with
// priced lines, in the order of the RAB and under its section headings, the group's picture, its
// AHSP lines with the model quantities, its elements with the value of each kind used, and its
// rebar cutting list; three signature boxes at the end. Pure: every text from the model or the
// estimate goes through `esc`; pictures are taken only as JPEG or PNG data URLs.

import { esc } from '../../legacy/view/esc.js';
import { fq, fxd } from '../../legacy/core/estimate/num.js';
import { DRAFT_LINE } from '../../legacy/core/export/csv.js';
import { KINDS, qValue } from './kinds.js';
import { SRC_LABEL } from './rab-plan.js';

export const BACKUP_FILE = 'backup-volume-bim.html';
export const BACKUP_TITLE = 'Perhitungan Volume dari Model BIM (Back-up Volume)';
export const NOTHING = 'Belum ada yang bisa dicetak';
/** Elements listed per group; the rest are only counted. */
export const ELEMENTS_MAX = 400;
const DERIVED_NOTE = 'dihitung dari geometri model';
const NOTE = 'Volume diambil dari base quantities model IFC atau, bila tidak ada, dihitung dari geometri 3D elemen. '
  + 'Bekisting, galian dan pembesian rasio adalah estimasi.';
const SIGNS = ['Dibuat oleh', 'Diperiksa oleh', 'Disetujui oleh'];
const PICTURE = /^data:image\/(jpeg|png);base64,[A-Za-z0-9+/]+=*$/;

const isRebarKind = (q) => String(q).startsWith('rb_');
const sources = (src = []) => src.map((s) => SRC_LABEL[s] ?? s).join(' + ');

/**
 * The content of the back-up. ctx: groups (ticked, any order), plan (`rabPlan`), lines(g), value(g,
 * line) → {q, v, missing, src}, info(code) → {n, s, hs} or null, rebar(g) → {res} or null, byId.
 * A line is priced when the database knows its code and its volume is above 0. Returns
 * {sections: [{bag, groups: [{g, no, lines, kinds, els, total, cut}]}]} in RAB order.
 */
export function backupContent(ctx) {
  const placed = [];
  ctx.groups.forEach((g, i) => {
    const lines = [];
    for (const l of ctx.lines(g) || []) {
      const a = l.a ? ctx.info(l.a) : null;
      const x = ctx.value(g, l);
      if (a && x.v > 0) lines.push({ l, a, x });
    }
    if (lines.length) placed.push({ g, i, p: ctx.plan.place(g), lines });
  });
  placed.sort((a, b) => a.p.ro - b.p.ro || a.i - b.i);
  const sections = [];
  placed.forEach(({ g, p, lines }, n) => {
    if (sections.at(-1)?.bag !== p.bag) sections.push({ bag: p.bag, groups: [] });
    const kinds = [...new Set(lines.map((x) => x.l.q).filter((q) => !isRebarKind(q)))];
    const els = g.ids.slice(0, ELEMENTS_MAX).map((id) => ctx.byId.get(id)).filter(Boolean);
    sections.at(-1).groups.push({ g, no: n + 1, lines, kinds, els, total: g.ids.length, cut: ctx.rebar(g)?.res?.cut || [] });
  });
  return { sections };
}

const cellNum = (v) => `<td class="n">${v}</td>`;

function linesTable(lines) {
  const rows = lines.map(({ l, a, x }) => `<tr><td>${esc(l.a)}</td><td>${esc(a.n)}${l.note ? `<div class="note">${esc(l.note)}</div>` : ''}</td>
<td>${esc(KINDS[l.q]?.label ?? l.q)}</td>${cellNum(fq(x.q))}${cellNum(fq(l.f))}${cellNum(fq(x.v))}<td>${esc(a.s)}</td><td>${esc(sources(x.src))}${x.missing ? ` · ${x.missing} elemen tanpa nilai` : ''}</td></tr>`);
  return `<table><thead><tr><th>Kode</th><th>Uraian AHSP</th><th>Jenis kuantitas</th><th>Kuantitas model</th><th>Faktor</th><th>Volume RAB</th><th>Satuan</th><th>Sumber</th></tr></thead>
<tbody>${rows.join('\n')}</tbody></table>`;
}

function elementsTable(x) {
  const head = x.kinds.map((q) => `<th>${esc(KINDS[q]?.label ?? q)} (${esc(KINDS[q]?.unit ?? '')})</th>`).join('');
  const rows = x.els.map((el) => `<tr><td class="gid">${esc(el.gid)}</td><td>${esc(el.name)}</td>${x.kinds.map((q) => {
    const v = qValue(el, q);
    return cellNum(v ? fq(v.v) : '—');
  }).join('')}</tr>`);
  const more = x.total > x.els.length ? `<p class="note">${ELEMENTS_MAX} pertama dari ${x.total} elemen.</p>` : '';
  return `<table><thead><tr><th>GlobalId</th><th>Nama</th>${head}</tr></thead><tbody>${rows.join('\n')}</tbody></table>${more}`;
}

function cutTable(cut) {
  if (!cut.length) return '';
  const rows = cut.map((c) => `<tr><td>${esc(c.pos)}</td>${cellNum(c.d)}${cellNum(fxd(c.len, 2))}${cellNum(c.n)}${cellNum(fxd(c.kg, 2))}</tr>`);
  return `<h4>Daftar potong besi</h4><table><thead><tr><th>Posisi</th><th>D (mm)</th><th>Panjang potong (m)</th><th>Jumlah batang</th><th>Berat (kg)</th></tr></thead>
<tbody>${rows.join('\n')}</tbody></table>`;
}

function groupBlock(x, img) {
  const g = x.g;
  const what = g.derived ? DERIVED_NOTE : `${g.storey} · ${x.total} elemen`;
  const pic = typeof img === 'string' && PICTURE.test(img) ? `<img class="pic" alt="Gambar 3D grup ${x.no}" src="${img}">` : '<div class="pic none"></div>';
  return `<section class="grp"><h3>${x.no}. ${esc(g.kat)}${g.type ? ` — ${esc(g.type)}` : ''}</h3>
<p class="meta">${esc(what)}</p>${pic}
${linesTable(x.lines)}
${g.derived ? '' : elementsTable(x)}
${cutTable(x.cut)}</section>`;
}

const STYLE = `body{font:12px/1.4 system-ui,sans-serif;color:#111;margin:24px}h1{font-size:18px;margin:0 0 8px}
h2{font-size:15px;margin:20px 0 6px;border-bottom:2px solid #333}h3{font-size:13px;margin:14px 0 4px}h4{font-size:12px;margin:8px 0 2px}
table{border-collapse:collapse;width:100%;margin:4px 0 8px}th,td{border:1px solid #999;padding:2px 5px;text-align:left;vertical-align:top}
th{background:#eee}td.n{text-align:right;font-variant-numeric:tabular-nums}.note,.meta{color:#555;font-size:11px}.gid{font-family:monospace}
.pic{display:block;max-width:360px;max-height:240px;margin:4px 0}.pic.none{width:360px;height:0}
.grp{break-inside:avoid-page}.signs{display:flex;gap:24px;margin-top:32px;break-inside:avoid}
.draft{color:#b00;font-weight:bold;border:2px solid #b00;padding:4px 8px}.signs div{flex:1;border:1px solid #999;height:110px;padding:6px;text-align:center}
@media print{body{margin:0}}`;

/**
 * The back-up page. head: {project, lok, file, schema, n (elements), at (print time text), draft
 * (the estimate still has critical findings)};
 * content from `backupContent`; pictures by group key (data URLs; anything else is left out).
 */
export function backupHtml(head, content, pictures = new Map()) {
  const body = content.sections.map((s) => `<h2>${esc(s.bag)}</h2>\n${s.groups.map((x) => groupBlock(x, pictures.get(x.g.key))).join('\n')}`).join('\n');
  return `<!DOCTYPE html>
<html lang="id"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>${esc(BACKUP_TITLE)}</title><style>${STYLE}</style></head>
<body>${head.draft ? `<p class="draft">${esc(DRAFT_LINE)}</p>` : ''}<h1>${esc(BACKUP_TITLE)}</h1>
<table class="head"><tbody>
<tr><th>Proyek</th><td>${esc(head.project)}</td></tr>
<tr><th>Lokasi</th><td>${esc(head.lok)}</td></tr>
<tr><th>Model</th><td>${esc(head.file)} (${esc(head.schema)}, ${head.n} elemen)</td></tr>
<tr><th>Dicetak</th><td>${esc(head.at)}</td></tr></tbody></table>
<p class="note">${esc(NOTE)}</p>
${body}
<div class="signs">${SIGNS.map((s) => `<div>${esc(s)}</div>`).join('')}</div>
</body></html>
`;
}
