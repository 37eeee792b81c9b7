// Printing: the page rules of the chosen paper, and the report laid out into pages of that paper
// before the print call, each with its footer (project name, "Halaman x dari y"). Laying the
// pages out here keeps paper, orientation and footer the same in every web view, also in those
// that ignore the size given in the page rules: the program's window sets its paper natively
// from what `printPages` asks for.

import { paperOf, MARGIN, footName, pageText } from '../core/report/report.js';
import { esc } from '../view/esc.js';

const PX_PER_MM = 96 / 25.4;
// Page boxes stay this much shorter than the paper: a print system that rounds the paper to
// whole points must not see a box spill a sliver onto an extra blank page.
const SLACK_MM = 1;
const RULES_ID = 'lap-page';

/**
 * Writes the print page rules for the settings. Laid-out pages need no margin (each page box
 * carries its own); the flowing report (printed without the layout, e.g. from a saved report
 * page) gets the margins and the footer from the page rules.
 */
export function setPage(set, { draft = false, laidOut = false } = {}) {
  const p = paperOf(set);
  const name = footName(set.proyek, draft);
  const css = laidOut
    ? `@page { size: ${p.w}mm ${p.h}mm; margin: 0; }
@page cover { size: ${p.pw}mm ${p.ph}mm; margin: 0; }`
    : `@page { size: ${p.w}mm ${p.h}mm; margin: ${MARGIN.top}mm ${MARGIN.side}mm ${MARGIN.bottom}mm;
  @bottom-left { content: "${name}"; font: 7.5pt Arial, sans-serif; color: #777; }
  @bottom-right { content: "Halaman " counter(page) " dari " counter(pages); font: 7.5pt Arial, sans-serif; color: #777; } }
@page ls { margin: 10mm 10mm 13mm; }
@page cover { size: ${p.pw}mm ${p.ph}mm; margin: 0; @bottom-left { content: none; } @bottom-right { content: none; } }`;
  let el = document.getElementById(RULES_ID);
  if (!el) {
    el = document.createElement('style');
    el.id = RULES_ID;
    document.head.appendChild(el);
  }
  if (el.textContent !== css) el.textContent = css;
  return p;
}

function outerH(el) {
  const cs = getComputedStyle(el);
  return el.getBoundingClientRect().height + (parseFloat(cs.marginTop) || 0) + (parseFloat(cs.marginBottom) || 0);
}

const KEEP = 'h2, h3, .kop, .dbar, .rsrc';

// The flow units of one section: blocks, and table rows (with their table, for the header).
function unitsOf(secEl, room) {
  const units = [];
  const block = (el) => units.push({ el, h: outerH(el), keep: el.matches(KEEP) });
  const rows = (t) => {
    const headH = t.tHead ? t.tHead.getBoundingClientRect().height : 0;
    for (const r of t.tBodies[0]?.rows || []) {
      units.push({ row: r, table: t, h: r.getBoundingClientRect().height, headH, keep: r.matches('.grp, .sgh, .vrow') });
    }
  };
  const add = (el) => {
    if (el.matches('table.rt')) rows(el);
    else if (el.matches('.ablk') && outerH(el) > room) {
      for (const ch of el.children) add(ch);
    } else block(el);
  };
  for (const ch of secEl.children) {
    if (ch.classList.contains('lbody')) for (const b of ch.children) add(b);
    else add(ch);
  }
  return units;
}

/**
 * Lays the report of `doc` (the .lap-doc element) out into pages of the chosen paper inside a
 * new element `#lap-print`, and returns it. The cover gets a page of its own, always portrait.
 * `rotateCover`: for a web view that prints every page in one orientation, a landscape report
 * gets its cover turned on a landscape page.
 */
export function layoutPages(doc, set, { draft = false, rotateCover = false } = {}) {
  const p = paperOf(set);
  const innerW = p.w - 2 * MARGIN.side;
  const room = (p.h - MARGIN.top - MARGIN.bottom) * PX_PER_MM - 4;
  const measure = doc.cloneNode(true);
  measure.classList.add('lap-measure');
  measure.style.width = `${innerW}mm`;
  document.body.appendChild(measure);

  const out = document.createElement('div');
  out.id = 'lap-print';
  out.className = doc.className.replace('lap-doc', 'lap-pages');
  out.setAttribute('style', doc.getAttribute('style') || '');
  const pages = [];
  let cur = null;
  const newPage = () => {
    const pg = document.createElement('div');
    pg.className = 'pg';
    pg.style.width = `${p.w}mm`;
    pg.style.height = `${p.h - SLACK_MM}mm`;
    const body = document.createElement('div');
    body.className = 'pgc';
    body.style.padding = `${MARGIN.top}mm ${MARGIN.side}mm 0`;
    pg.appendChild(body);
    out.appendChild(pg);
    cur = { pg, body, used: 0, table: null, sec: null };
    pages.push(cur);
  };
  const secShell = (secEl) => {
    const s = document.createElement('section');
    s.className = secEl.className;
    s.dataset.sec = secEl.dataset.sec;
    cur.body.appendChild(s);
    cur.sec = s;
  };

  for (const secEl of measure.querySelectorAll(':scope > .lsec')) {
    if (secEl.dataset.sec === 'cover') {
      const pg = document.createElement('div');
      pg.className = `pg pg-cover${rotateCover && p.landscape ? ' rot' : ''}`;
      pg.style.width = `${rotateCover && p.landscape ? p.w : p.pw}mm`;
      pg.style.height = `${(rotateCover && p.landscape ? p.h : p.ph) - SLACK_MM}mm`;
      pg.appendChild(secEl.querySelector('.cover').cloneNode(true));
      out.appendChild(pg);
      continue;
    }
    newPage();
    secShell(secEl);
    const units = unitsOf(secEl, room);
    units.forEach((u, i) => {
      const head = (x) => (x.row && cur.table?.src !== x.table ? x.headH : 0);
      let need = u.h + head(u);
      if (u.keep && units[i + 1]) need += units[i + 1].h + (units[i + 1].row ? units[i + 1].headH : 0);
      if (cur.used > 0 && cur.used + need > room) {
        newPage();
        secShell(secEl);
      }
      if (u.row) {
        if (cur.table?.src !== u.table) {
          const t = document.createElement('table');
          t.className = u.table.className;
          if (u.table.tHead) t.appendChild(u.table.tHead.cloneNode(true));
          const tb = document.createElement('tbody');
          t.appendChild(tb);
          cur.sec.appendChild(t);
          cur.table = { src: u.table, tb };
          cur.used += u.headH;
        }
        cur.table.tb.appendChild(u.row.cloneNode(true));
      } else {
        cur.sec.appendChild(u.el.cloneNode(true));
        cur.table = null;
      }
      cur.used += u.h;
    });
  }
  measure.remove();

  // Pages are counted as the sheets come out of the printer, the cover included (it is page 1 and
  // carries no footer), as a browser counts them when it prints the flowing report.
  const name = footName(set.proyek, draft);
  const sheets = [...out.children];
  pages.forEach((pg) => {
    const f = document.createElement('div');
    f.className = 'pgf';
    f.style.padding = `0 ${MARGIN.side}mm`;
    f.style.height = `${MARGIN.bottom - SLACK_MM}mm`;
    f.innerHTML = `<span>${esc(name)}</span><span>${esc(pageText(sheets.indexOf(pg.pg) + 1, sheets.length))}</span>`;
    pg.pg.appendChild(f);
  });
  document.getElementById('lap-print')?.remove();
  document.body.appendChild(out);
  return out;
}

/**
 * Prints through the program's window when it offers printing (paper and orientation set
 * natively), else through the web view's own print. Resolves once printing is over: the
 * window's answer, the after-print event, or 1 s after a print call that sends no such event.
 * Resolves false when printing is not available.
 */
export async function printPages(set) {
  const p = paperOf(set);
  const api = globalThis.__TARUMESA__;
  if (api && api.mode === 'desktop' && typeof api.print === 'function') {
    await api.print({ paper: p.key, width: p.pw, height: p.ph, landscape: p.landscape });
    return true;
  }
  if (typeof window.print !== 'function') return false;
  await new Promise((resolve) => {
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      window.removeEventListener('afterprint', finish);
      resolve();
    };
    window.addEventListener('afterprint', finish);
    window.print();
    setTimeout(finish, 1000);
  });
  return true;
}
