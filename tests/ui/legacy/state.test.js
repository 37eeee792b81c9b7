import { test, mock } from 'node:test';
import assert from 'node:assert/strict';
import {
  S, KEY, status, commit, saveNow, afterCommit, onCommit, useStorage, setNotice, readStored, storedText, pending,
  DAMAGED_HELD, clearDamaged,
} from '../../../ui/legacy/state.js';

// A storage double whose behaviour a test can change.
function memStore() {
  const m = new Map();
  return {
    writes: 0,
    mode: 'ok',
    setItem(k, v) {
      if (this.mode === 'quota') throw Object.assign(new Error('exceeded the quota'), { name: 'QuotaExceededError' });
      if (this.mode === 'deny') throw new Error('SecurityError');
      this.writes++;
      m.set(k, this.mode === 'truncate' ? String(v).slice(0, 5) : String(v));
    },
    getItem: (k) => (m.has(k) ? m.get(k) : null),
    removeItem: (k) => m.delete(k),
  };
}

const rec = () => ({
  set: { oh: 10 },
  hsd: [{ k: 'L.01', h: 1 }],
  ahsp: [{ k: '1.1', c: [] }, { k: 'AM.001', u: 1, c: [] }],
  rab: [],
  bag: [],
});

test('a burst of commits writes the record once, 500 ms after the last one, with only the user analyses', (t) => {
  t.mock.timers.enable({ apis: ['setTimeout'] });
  const st = memStore();
  useStorage(st);
  S.ctx = { rec: rec() };
  const hooked = [];
  onCommit((ctx) => hooked.push(ctx));
  const later = mock.fn();
  afterCommit(2000, later);
  for (let i = 0; i < 10; i++) {
    commit();
    t.mock.timers.tick(100);
  }
  assert.equal(hooked.length, 10, 'commit hooks run on every commit');
  assert.equal(status.st, 'busy');
  assert.equal(pending(), true);
  assert.equal(st.writes, 0);
  t.mock.timers.tick(400);
  assert.equal(st.writes, 1);
  assert.equal(status.st, 'ok');
  assert.deepEqual(JSON.parse(st.getItem(KEY)).ahsp.map((a) => a.k), ['AM.001']);
  assert.equal(later.mock.callCount(), 0, 'the 2 s timer restarts with every commit');
  t.mock.timers.tick(1500);
  assert.equal(later.mock.callCount(), 1);
});

test('saveNow reports failures with their reason and notifies only the first time', () => {
  const st = memStore();
  useStorage(st);
  S.ctx = { rec: rec() };
  const notices = [];
  setNotice((m) => notices.push(m));
  const cases = [
    ['truncate', 'verifikasi gagal'],
    ['quota', 'penyimpanan browser penuh'],
    ['deny', 'browser menolak penyimpanan'],
  ];
  for (const [mode, err] of cases) {
    st.mode = mode;
    assert.equal(saveNow(), false, mode);
    assert.equal(status.st, 'err', mode);
    assert.equal(status.err, err, mode);
  }
  assert.deepEqual(notices, ['Data gagal disimpan di browser. Simpan file cadangan sekarang.']);
  st.mode = 'ok';
  assert.equal(saveNow(), true);
  assert.equal(status.st, 'ok');
});

test('readStored tells a missing, an unusable and a damaged record apart', () => {
  const wrong = JSON.stringify({ ...rec(), rab: [{ id: 'r1', a: '1.1', bv: [null] }] });
  const cases = [
    ['missing', null, { rec: null, damaged: null }],
    ['without prices', '{"set":{}}', { rec: null, damaged: null }],
    ['not JSON', '{"set":', { rec: null, damaged: { text: '{"set":', why: 'isinya bukan JSON yang utuh' } }],
    ['a detail line that is null', wrong,
      { rec: null, damaged: { text: wrong, why: 'isian “rab[0].bv[0]” seharusnya objek, ternyata null' } }],
  ];
  for (const [name, text, want] of cases) {
    const st = memStore();
    if (text != null) st.setItem(KEY, text);
    useStorage(st);
    assert.deepEqual(readStored(), want, name);
  }
  const st = memStore();
  st.setItem(KEY, storedText(rec()));
  useStorage(st);
  assert.equal(readStored().rec.hsd[0].k, 'L.01');
});

test('a held damaged record is never written over until the hold is given up', () => {
  const st = memStore();
  st.setItem(KEY, '{"set":');
  useStorage(st);
  S.ctx = { rec: rec() };
  S.damaged = readStored().damaged;
  commit();
  assert.equal(saveNow(), false);
  assert.deepEqual([status.st, status.err], ['err', DAMAGED_HELD]);
  assert.equal(st.getItem(KEY), '{"set":');
  clearDamaged();
  assert.equal(saveNow(), true);
  assert.equal(st.getItem(KEY), storedText(rec()));
});
