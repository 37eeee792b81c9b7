import { test } from 'node:test';
import assert from 'node:assert/strict';
import { addRecord, readLog, createLog, LOG_KEY } from '../../../ui/shell/log.js';

test('the log keeps the newest 300 records with messages cut to 600 characters', () => {
  let list = [];
  for (let i = 0; i < 305; i++) list = addRecord(list, 'galat', 'm' + i, Date.UTC(2026, 0, 1, 0, 0, i));
  assert.equal(list.length, 300);
  assert.equal(list[0].m, 'm5');
  assert.deepEqual(list[299], { t: '2026-01-01T00:05:04.000Z', k: 'galat', m: 'm304' });
  assert.equal(addRecord([], 'pesan', 'x'.repeat(700), 0)[0].m.length, 600);
});

test('an unreadable or refused log does not stop the program', () => {
  assert.deepEqual(readLog('{oops'), []);
  assert.deepEqual(readLog('{"a":1}'), []);
  const store = new Map([[LOG_KEY, 'rusak']]);
  const log = createLog({ getItem: (k) => store.get(k) ?? null, setItem: (k, v) => store.set(k, v) }, () => 0);
  log.add('galat-modul', 'Gagal @ app.js:3');
  assert.deepEqual(log.list(), [{ t: '1970-01-01T00:00:00.000Z', k: 'galat-modul', m: 'Gagal @ app.js:3' }]);
  const full = createLog({ getItem: () => '[]', setItem: () => { throw new Error('QuotaExceededError'); } });
  assert.doesNotThrow(() => full.add('galat', 'x'));
});
