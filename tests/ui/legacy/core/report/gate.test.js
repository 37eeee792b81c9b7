import { test } from 'node:test';
import assert from 'node:assert/strict';
import { gate, gateSvc, gateModel, revalidate, isDraft, valState, VAL_FAILED } from '../../../../../ui/legacy/core/report/gate.js';
import { validate } from '../../../../../ui/legacy/core/check/validate.js';
import { csvName, rabCSV } from '../../../../../ui/legacy/core/export/csv.js';
import { project } from '../check/fixture.js';

// The gate with a validation of `ctx`, a dialog that answers `answer` (and remembers what it was
// shown) and a recorder that counts.
function install(ctx, answer) {
  const seen = { asked: [], told: [], recorded: 0, opened: 0 };
  gateSvc({
    validate: (full) => validate(ctx, { full }),
    record: () => { seen.recorded += 1; },
    ask: async (m) => { seen.asked.push(m); return answer; },
    tell: (t) => seen.told.push(t),
    open: () => { seen.opened += 1; },
  });
  return seen;
}

// A project without any finding: SMKK item present, all data filled.
const clean = () => project([['1.1.1.1', 12, 'Pembersihan lapangan'], ['1.1.1.1', 1, 'Biaya SMKK']]);

test('the gate records the audit trail first and answers by the findings and the dialog', async () => {
  const cases = [
    // volume of the first row, dialog answer, verdict, dialog shown, draft afterwards
    [12, 'go', 'ok', false, false],
    [0, 'go', 'draft', true, true],
    [0, 'fix', undefined, true, true],
    [0, undefined, undefined, true, true],
  ];
  for (const [vol, answer, verdict, asked, draft] of cases) {
    const ctx = clean();
    ctx.rec.rab[0].v = vol;
    const seen = install(ctx, answer);
    assert.equal(await gate('ekspor CSV'), verdict, `${vol} ${answer}`);
    assert.equal(seen.recorded, 1);
    assert.equal(seen.asked.length > 0, asked);
    assert.equal(seen.opened, answer === 'fix' ? 1 : 0);
    assert.equal(isDraft(), draft);
  }
});

test("a caller's own dialog is asked instead of the page's", async () => {
  const ctx = clean();
  ctx.rec.rab[0].v = 0;
  const seen = install(ctx, undefined);
  const own = [];
  assert.equal(await gate('ekspor CSV', async (m) => { own.push(m.title); return 'go'; }), 'draft');
  assert.deepEqual(own, ['Pemeriksaan otomatis sebelum ekspor CSV']);
  assert.equal(seen.asked.length, 0);
});

test('a volume of 0 makes the project a draft: the dialog lists it and the CSV is named and headed as draft', async () => {
  const ctx = clean();
  ctx.rec.rab[0].v = 0;
  const seen = install(ctx, 'go');
  const verdict = await gate('ekspor CSV');
  const m = seen.asked[0];
  assert.equal(m.title, 'Pemeriksaan otomatis sebelum ekspor CSV');
  assert.equal(m.go, 'Lanjut sebagai DRAF');
  assert.deepEqual(m.crit.items, [{ lv: 1, m: 'Volume item I.1 “Pembersihan lapangan” belum dihitung (masih 0).' }]);
  const draft = verdict === 'draft' || isDraft();
  assert.equal(csvName(draft), 'DRAF RAB.csv');
  assert.match(rabCSV(valState().c, ctx.rec.set, draft), /^DRAF - BELUM TERVALIDASI\n"?No/);
});

test('a validation that throws, or is missing, leaves the output a draft and says so', async () => {
  for (const broken of [() => { throw new Error('rusak'); }, () => undefined, null]) {
    const seen = install(clean(), 'go');
    gateSvc({ validate: broken });
    assert.equal(await gate('mencetak'), 'draft');
    assert.equal(isDraft(), true);
    assert.equal(valState().k, 1);
    assert.match(valState().I[0].m, new RegExp(`^${VAL_FAILED}`));
    assert.equal(valState().code, '');
    assert.equal(seen.asked[0].go, 'Lanjut sebagai DRAF');
    assert.ok(seen.told.length, 'the user is told');
  }
});

test('without a dialog a draft still goes out marked, never as final', async () => {
  const ctx = clean();
  ctx.rec.rab[0].v = 0;
  install(ctx, 'go');
  gateSvc({ ask: async () => { throw new Error('tidak ada jendela'); } });
  assert.equal(await gate('ekspor Excel'), 'draft');
});

test('the dialog lists at most 8 findings per kind with the count of the rest', () => {
  const I = [];
  for (let i = 0; i < 11; i++) I.push({ lv: 1, sv: 'k', cat: 'Volume', m: `k${i}`, go: 'vol' });
  for (let i = 0; i < 3; i++) I.push({ lv: 3, sv: 'p', cat: 'Data proyek', m: `p${i}`, go: 'set' });
  const m = gateModel({ I, k: 11, p: 3 }, 'mencetak');
  assert.equal(m.crit.items.length, 8);
  assert.equal(m.crit.more, 3);
  assert.deepEqual(m.warn, { items: [{ lv: 3, m: 'p0' }, { lv: 3, m: 'p1' }, { lv: 3, m: 'p2' }], more: 0 });
  const ok = gateModel({ I: I.slice(11), k: 0, p: 3 }, 'mencetak');
  assert.equal(ok.go, 'Lanjutkan');
});

test('the summary validation (levels 1–2) leaves the project data out; a failing one stays a draft', () => {
  const ctx = clean();
  ctx.rec.set.proyek = '';
  install(ctx, 'go');
  assert.equal(revalidate(false).I.some((f) => f.lv === 3), false);
  assert.equal(revalidate(true).I.some((f) => f.m === 'Nama proyek belum diisi.'), true);
  gateSvc({ validate: () => { throw new Error('x'); } });
  revalidate(false);
  assert.equal(isDraft(), true);
});
