import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loaded } from '../core/mini-db.js';
import { calc } from '../../../../ui/legacy/core/estimate/calc.js';
import { kalkSave } from '../../../../ui/legacy/core/calculators/kinds.js';
import { bsRow } from '../../../../ui/legacy/core/calculators/rebar.js';
import { csRow } from '../../../../ui/legacy/core/calculators/paint.js';
import { bkRow } from '../../../../ui/legacy/core/calculators/formwork.js';
import { besiBody, bekBody, catBody } from '../../../../ui/legacy/report/sec-kalk.js';
import { smkkBody } from '../../../../ui/legacy/report/sec-smkk.js';

function project() {
  const ctx = loaded({
    set: { oh: 10 },
    rab: [
      { id: 'r1', a: '2.3.1.1', v: 0, b: 'b1', u: 'Pembesian <b>sloof</b>' },
      { id: 'r2', a: '1.1.1.1', v: 0, b: 'b1', u: 'Cat kusen' },
      { id: 'r3', a: '1.1.1.1', v: 0, b: 'b1', u: 'Bekisting dinding' },
    ],
    bag: [{ id: 'b1', n: 'Pekerjaan Struktur' }],
  });
  return ctx;
}

test('calculator sections: empty notes, then rows with their elements, escaped', () => {
  const ctx = project();
  assert.match(besiBody({ est: calc(ctx) }), /Belum ada perhitungan pembesian/);
  assert.match(bekBody({ est: calc(ctx) }), /Belum ada perhitungan bekisting/);
  assert.match(catBody({ est: calc(ctx) }), /Belum ada perhitungan luas cat kayu/);
  const [r1, r2, r3] = ctx.rec.rab;
  kalkSave(r1, 'bs', [{ ...bsRow('balok'), L: '6', d: 'Sloof <S1>' }, { ...bsRow('balok'), L: '14', dp: '16', nb: '1', ds: '' }]);
  kalkSave(r2, 'cs', [{ ...csRow('kp'), d: 'Kusen <P1>' }, { ...csRow('gd'), P: '4' }]);
  kalkSave(r3, 'bk', [{ ...bkRow('dn'), L: '5', H: '3' }, { ...bkRow('pg'), A: '2' }]);
  const est = calc(ctx);
  const besi = besiBody({ est });
  assert.ok(besi.includes('Pembesian &lt;b&gt;sloof&lt;/b&gt;') && !besi.includes('<b>sloof'));
  assert.ok(besi.includes('Sloof &lt;S1&gt; · 1 elemen'));
  assert.ok(besi.includes('sengkang 41 bh/elemen × 0,530 m'));
  assert.ok(besi.includes('Rekap kebutuhan besi per diameter'));
  // Ø16: 15,024 m → 2 bars of 12 m.
  assert.match(besi, /Ø16<\/td><td class="n">15,02<\/td><td class="n">23,71<\/td><td class="n">2<\/td>/);
  const cat = catBody({ est });
  assert.ok(cat.includes('Kusen &lt;P1&gt; (Kusen pintu)'));
  assert.equal((cat.match(/<figure/g) || []).length, 1, 'a sketch for the frame, none for the purlin');
  assert.ok(cat.includes('<svg') && !cat.includes('<P1>'));
  const bek = bekBody({ est });
  assert.ok(bek.includes('-2,00') && bek.includes('28 m²'));
});

test('the SMKK section prints groups with volume above 0 and says how the value enters the RAB', () => {
  const ctx = project();
  ctx.rec.set.smkk = { on: true, bk: false, rows: [
    { g: 0, u: 'RKK <x>', s: 'ls', v: 1, h: 750000 },
    { g: 2, u: 'Jaring pengaman', s: 'm²', v: 0, h: 35000 },
  ] };
  const html = smkkBody({ ctx });
  assert.ok(html.includes('RKK &lt;x&gt;'));
  assert.ok(!html.includes('Jaring pengaman') && !html.includes('Alat pelindung kerja'));
  assert.ok(html.includes('Rp 750.000'));
  assert.ok(html.includes('tanpa tambahan BU&amp;K.'));
});
