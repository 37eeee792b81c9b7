import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loaded, price } from '../core/mini-db.js';
import { reportCtx, lapBody } from '../../../../ui/legacy/report/body.js';
import { rabBody, volBody, rekapBody } from '../../../../ui/legacy/report/sec-rab.js';
import { kop } from '../../../../ui/legacy/report/frame.js';

function project(set = {}, rows) {
  const ctx = loaded({
    set: { oh: 10, ppn: 11, proyek: 'Rumah', ...set },
    hsd: [],
    bag: [{ id: 'b', n: 'Pekerjaan Dinding' }],
    rab: rows || [
      { id: 'r1', a: '3.6.1.3', v: 7.5, b: 'b', u: 'Dinding as A', sg: 'Lantai 1', vm: 'r', bv: [
        { d: 'Dinding', n: '2', p: '4,5', l: '', t: '3', v: '', k: 0 },
        { d: '', n: '', p: '', l: '', t: '', v: '1,5', k: 1 },
        { d: 'Pintu', n: '1', p: '0,9', l: '', t: '2,1', v: '', k: 1 },
      ] },
      { id: 'r2', a: '3.6.1.3', v: 4, b: 'b', u: 'Dinding as B', sg: 'Lantai 1', vs: 'dari gambar A-02' },
      { id: 'r3', a: '3.6.1.3', v: 2, b: 'b', u: 'Dinding gudang' },
    ],
  });
  price(ctx, { 'L.01': 100000 });
  ctx.HM = null;
  return reportCtx(ctx);
}

// The cell texts of markup, separated by bars (empty cells vanish).
const text = (html) => html.replace(/<[^>]+>/g, '|').replace(/\|+/g, '|');

test('volume back-up: factor lines, subtracted lines with (−), direct volumes with their note, totals', () => {
  const t = text(volBody(project()));
  assert.match(t, /\|Dinding\|2\|4,5\|3\|27\|m2\|/);
  assert.match(t, /\|\(−\) -\|volume langsung\|−1,5\|m2\|/);
  assert.match(t, /\|\(−\) Pintu\|1\|0,9\|2,1\|−1,89\|m2\|/);
  assert.match(t, /\|Total volume\|7,5\|m2\|/);
  assert.match(t, /\|Volume langsung – dari gambar A-02\|4\|m2\|/);
  assert.match(t, /\|Volume langsung\|2\|m2\|/);
});

test('RAB: one sub-heading for consecutive rows, section sums and totals with the tax rate', () => {
  const html = rabBody(project({ ppn: 11.5 }));
  assert.equal(html.match(/Lantai 1/g).length, 1);
  const t = text(html);
  assert.match(t, /\|PEKERJAAN DINDING\|/);
  assert.match(t, /\|Subjumlah Pekerjaan Dinding\|Rp /);
  assert.match(t, /\|PPN 11,5%\|Rp /);
});

test('recap: notes, signature and the amount in words of the rounded total', () => {
  const rc = project({ rcat: '1) Harga termasuk PPN\n\n* Volume dari gambar', ttdK: 'Merauke', ttdT: '2026-08-17', pj: 'Sari', jab: 'Estimator', pembuat: 'CV Maju' });
  const t = text(rekapBody(rc));
  assert.match(t, /\|Harga termasuk PPN\|Volume dari gambar\|/);
  assert.match(t, /\|Merauke, 17 Agustus 2026\|Disusun oleh,\|CV Maju\|/);
  assert.match(t, /\|Sari\|Estimator\|/);
  assert.match(t, /Terbilang:\|.+ rupiah\|/);
  assert.doesNotMatch(t, /Lolos pemeriksaan otomatis/, 'no stamp before any validation has run');
  assert.doesNotMatch(text(rekapBody(project({ rcm: 'tidak', rcat: 'x' }))), /Catatan:/);
});

test('text from the record reaches the report escaped', () => {
  const evil = '<img src=x onerror=alert(1)>"';
  const rc = project({ proyek: evil, lok: evil, rcat: evil, pj: evil }, [{ id: 'r1', a: '3.6.1.3', v: 1, b: 'b', u: evil, sg: evil, vs: evil }]);
  rc.ctx.rec.bag[0].n = evil;
  rc.ctx.rec.img = { foto: 'javascript:alert(1)', logo: 'data:image/png;base64,AAAA" onerror="alert(1)' };
  const html = lapBody(rc, ['cover', 'rekap', 'rab', 'vol', 'hsd', 'hsp', 'ahsp', 'mat', 'tk', 'alat']) + kop(rc.set);
  assert.doesNotMatch(html, /<img src=x/);
  assert.doesNotMatch(html, /javascript:|onerror="/);
  assert.match(html, /&lt;img src=x onerror=alert\(1\)&gt;&quot;/);
});
