import { test, describe, beforeEach, afterEach, mock } from 'node:test';
import assert from 'node:assert/strict';
import { Syncer, NS_LS, flushAll, syncStatus, hydrate, ESTIMATOR_FLUSH_FAILED } from '../../ui/sync.js';

// A local storage of plain keys and string values.
class MemStorage {
  constructor(init = {}) {
    this.m = new Map(Object.entries(init));
  }
  get length() {
    return this.m.size;
  }
  key(i) {
    return [...this.m.keys()][i] ?? null;
  }
  getItem(k) {
    return this.m.has(k) ? this.m.get(k) : null;
  }
  setItem(k, v) {
    this.m.set(k, String(v));
  }
  removeItem(k) {
    this.m.delete(k);
  }
  clear() {
    this.m.clear();
  }
}

// A desktop host that logs every write; `failNext` makes the next call fail with the given text,
// `hold` keeps calls unanswered until `release()`.
function fakeHost() {
  const h = {
    calls: [],
    failNext: null,
    held: null,
    active: 0,
    maxActive: 0,
    async call(kind, args) {
      h.calls.push({ kind, ...args });
      h.active++;
      h.maxActive = Math.max(h.maxActive, h.active);
      try {
        if (h.held) await h.held.promise;
        if (h.failNext) {
          const msg = h.failNext;
          h.failNext = null;
          throw new Error(msg);
        }
        return null;
      } finally {
        h.active--;
      }
    },
    put: (entries) => h.call('put', { entries: entries.map((e) => ({ ...e })) }),
    replaceNs: (ns, entries) => h.call('replaceNs', { ns, entries }),
    hold() {
      let release;
      const promise = new Promise((r) => (release = r));
      h.held = { promise, release };
    },
    release() {
      const r = h.held.release;
      h.held = null;
      r();
    },
  };
  return h;
}

// Lets the promise chain of a write run to its end.
const settle = async () => {
  for (let i = 0; i < 5; i++) await new Promise((r) => setImmediate(r));
};

let host, storage, states, syncer;
beforeEach(() => {
  mock.timers.enable({ apis: ['setTimeout', 'Date'], now: Date.UTC(2026, 0, 5, 3, 4) });
  host = fakeHost();
  storage = new MemStorage();
  states = [];
  syncer = new Syncer(host, { storage, onState: (s) => states.push(s) });
  syncer.start();
});
afterEach(() => mock.timers.reset());

describe('what gets queued', () => {
  const cases = [
    ['rab-ahsp-v1', true],
    ['rab-ahsp-plist', true],
    ['rab-ahsp-p-m1x2k', true],
    ['rab-ahsp-p-', false],
    ['rab-ahsp-bk', false],
    ['rab-vt-seen', false],
    ['tarumesa-desktop-prefs', false],
    ['xrab-ahsp-v1', false],
  ];
  for (const [key, project] of cases) {
    test(`local-storage key ${key} ${project ? 'is' : 'is not'} project data`, async () => {
      syncer.lsChanged(key, '{"a":1}');
      assert.equal(syncer.pending, project);
      await syncer.flush();
      assert.deepEqual(host.calls, project ? [{ kind: 'put', entries: [{ ns: NS_LS, key, value: '{"a":1}' }] }] : []);
    });
  }

  test('database writes become entries keyed by the JSON text of the record key', async () => {
    syncer.idbChanged('tarumesa-foto', 'f', 'f1', { u: 'data:image/png;base64,AA', c: 'Galian' });
    syncer.idbChanged('tarumesa-ver', 'v', 17, { id: 17, pid: 'p1' });
    syncer.idbChanged('tarumesa-ver', 'v', 18, undefined);
    syncer.idbChanged('tarumesa-foto', 'f', 'gone', null);
    syncer.idbChanged('tarumesa-foto', 'f', undefined, { u: 'x' }); // no key: ignored
    syncer.idbChanged('lain', 'f', 'x', 1); // another database: ignored
    syncer.idbChanged('tarumesa-foto', 'v', 'x', 1); // wrong store: ignored
    await syncer.flush();
    assert.deepEqual(host.calls[0].entries, [
      { ns: 'legacy.idb.foto', key: '"f1"', value: '{"u":"data:image/png;base64,AA","c":"Galian"}' },
      { ns: 'legacy.idb.ver', key: '17', value: '{"id":17,"pid":"p1"}' },
      { ns: 'legacy.idb.ver', key: '18', value: null },
      { ns: 'legacy.idb.foto', key: '"gone"', value: null },
    ]);
  });

  test('nothing is accepted before start or after stop, and stop drops what was queued', async () => {
    const s = new Syncer(host, { storage });
    s.queue('kon', 'd', '{}');
    assert.equal(s.pending, false);
    syncer.queue('kon', 'd', '{}');
    syncer.lsCleared();
    syncer.stop();
    assert.equal(syncer.pending, false);
    syncer.lsChanged('rab-ahsp-v1', 'x');
    mock.timers.tick(1000);
    await syncer.flush();
    await settle();
    assert.deepEqual(host.calls, []);
  });
});

describe('debounce', () => {
  test('a stream of changes is written once, 400 ms after the last, newest value per key', async () => {
    syncer.lsChanged('rab-ahsp-v1', 'a');
    mock.timers.tick(300);
    syncer.queue('kon', 'd', '{"x":1}');
    mock.timers.tick(300);
    syncer.lsChanged('rab-ahsp-v1', 'b');
    mock.timers.tick(399);
    await settle();
    assert.equal(host.calls.length, 0);
    mock.timers.tick(1);
    await settle();
    assert.deepEqual(host.calls, [{
      kind: 'put',
      entries: [{ ns: NS_LS, key: 'rab-ahsp-v1', value: 'b' }, { ns: 'kon', key: 'd', value: '{"x":1}' }],
    }]);
    assert.deepEqual(states, ['busy', 'busy', 'busy', 'ok']);
    assert.equal(syncer.lastOk, Date.now());
    assert.equal(syncer.pending, false);
  });

  test('a removed key is written as a deletion', async () => {
    syncer.lsChanged('rab-ahsp-p-q', 'x');
    syncer.lsChanged('rab-ahsp-p-q', null);
    await syncer.flush();
    assert.deepEqual(host.calls[0].entries, [{ ns: NS_LS, key: 'rab-ahsp-p-q', value: null }]);
  });
});

describe('resync of a cleared store', () => {
  test('clearing local storage then setting a key gives one replaceNs with every project key and no put', async () => {
    storage.setItem('rab-vt-seen', '["a"]');
    storage.setItem('rab-ahsp-plist', '["p1"]');
    syncer.lsChanged('rab-ahsp-v1', 'old');
    syncer.lsCleared();
    storage.setItem('rab-ahsp-v1', 'new');
    syncer.lsChanged('rab-ahsp-v1', 'new');
    syncer.queue('kon', 'd', '1');
    mock.timers.tick(400);
    await settle();
    assert.deepEqual(host.calls, [
      { kind: 'replaceNs', ns: NS_LS, entries: [['rab-ahsp-plist', '["p1"]'], ['rab-ahsp-v1', 'new']] },
      { kind: 'put', entries: [{ ns: 'kon', key: 'd', value: '1' }] },
    ]);
  });
});

describe('failed writes', () => {
  test('a failed write keeps its changes; the next change writes old and new together, newest winning', async () => {
    syncer.lsChanged('rab-ahsp-v1', 'v1');
    syncer.queue('kon', 'd', 'k1');
    host.failNext = 'disk I/O error';
    mock.timers.tick(400);
    await settle();
    assert.equal(states.at(-1), 'err');
    assert.equal(syncer.error, 'disk I/O error');
    assert.equal(syncer.pending, true);
    assert.equal(syncer.lastOk, 0);

    mock.timers.tick(5000); // no retry of its own
    await settle();
    assert.equal(host.calls.length, 1);

    syncer.lsChanged('rab-ahsp-v1', 'v2');
    syncer.queue('ukur', 'lahan', 'u1');
    mock.timers.tick(400);
    await settle();
    assert.equal(host.calls.length, 2);
    const written = Object.fromEntries(host.calls[1].entries.map((e) => [e.ns + ' ' + e.key, e.value]));
    assert.deepEqual(written, { 'legacy.ls rab-ahsp-v1': 'v2', 'kon d': 'k1', 'ukur lahan': 'u1' });
    assert.equal(syncer.error, null);
    assert.equal(states.at(-1), 'ok');
  });

  test('a change made while the failing write runs is not overwritten by the failed value', async () => {
    syncer.lsChanged('rab-ahsp-v1', 'old');
    host.hold();
    host.failNext = 'database is locked';
    const first = syncer.flush();
    await settle();
    syncer.lsChanged('rab-ahsp-v1', 'new');
    host.release();
    await assert.rejects(first, /database is locked/);
    await syncer.flush();
    assert.deepEqual(host.calls[1].entries, [{ ns: NS_LS, key: 'rab-ahsp-v1', value: 'new' }]);
  });

  test('a failed resync is done again by the next write', async () => {
    storage.setItem('rab-ahsp-v1', 'a');
    syncer.lsCleared();
    host.failNext = 'disk full';
    await assert.rejects(syncer.flush(), /disk full/);
    assert.equal(syncer.pending, true);
    await syncer.flush();
    assert.deepEqual(host.calls.map((c) => c.kind), ['replaceNs', 'replaceNs']);
  });

  test('a write failing after stop does not carry its changes into the next project', async () => {
    syncer.lsChanged('rab-ahsp-v1', 'proyek A');
    host.hold();
    host.failNext = 'Belum ada file proyek yang dibuka.';
    const write = syncer.flush();
    await settle();
    syncer.stop();
    syncer.start();
    host.release();
    await assert.rejects(write);
    assert.equal(syncer.pending, false);
    syncer.lsChanged('rab-ahsp-plist', 'B');
    await syncer.flush();
    assert.deepEqual(host.calls[1].entries, [{ ns: NS_LS, key: 'rab-ahsp-plist', value: 'B' }]);
  });
});

describe('flush', () => {
  test('writes at once, one write at a time, changes during a write go into the next one', async () => {
    syncer.queue('kal', 'd', '1');
    host.hold();
    const a = syncer.flush();
    await settle();
    syncer.queue('kal', 'd', '2');
    const b = syncer.flush();
    const c = syncer.flush();
    await settle();
    assert.equal(host.calls.length, 1);
    host.release();
    await Promise.all([a, b, c]);
    assert.equal(host.maxActive, 1);
    assert.deepEqual(host.calls.map((x) => x.entries[0].value), ['1', '2']);
    assert.ok(states.includes('busy'));
    assert.equal(states.at(-1), 'ok');
  });

  test('the state stays busy after a write when new changes came in meanwhile', async () => {
    syncer.queue('nil', 'd', '1');
    host.hold();
    const w = syncer.flush();
    await settle();
    syncer.queue('nil', 'd', '2');
    host.release();
    await w;
    assert.equal(states.at(-1), 'busy');
  });

  test('with nothing pending or after stop it calls nothing', async () => {
    await syncer.flush();
    syncer.queue('hrg', 'd', '1');
    syncer.stop();
    await syncer.flush();
    assert.deepEqual(host.calls, []);
  });
});

describe('flushAll', () => {
  const cases = [
    ['estimator wrote its record', { flush: () => true }, null],
    ['estimator answers through a promise', { flush: async () => true }, null],
    ['no estimator loaded', null, null],
    ['estimator storage refused the record', { flush: () => false }, ESTIMATOR_FLUSH_FAILED],
    ['estimator flush threw', { flush: () => { throw new Error('QuotaExceededError'); } }, ESTIMATOR_FLUSH_FAILED + ' QuotaExceededError'],
  ];
  for (const [name, trx, error] of cases) {
    test(name, async () => {
      syncer.queue('docs', 'ed', '{}');
      const p = flushAll(syncer, trx);
      if (error) await assert.rejects(p, { message: error });
      else await p;
      // The syncer's own changes are written in every case.
      assert.equal(host.calls.length, 1);
    });
  }

  test('a failing syncer write is passed on', async () => {
    syncer.queue('docs', 'ed', '{}');
    host.failNext = 'disk full';
    await assert.rejects(flushAll(syncer, { flush: () => true }), /disk full/);
  });
});

test('status texts', () => {
  const t = Date.now(); // mocked clock, read back in local time below
  const hm = new Date(t);
  const pad = (n) => String(n).padStart(2, '0');
  const cases = [
    [{ open: false }, 'Tidak ada proyek terbuka', 'none'],
    [{ open: true, state: 'busy', untitled: true }, 'Menyimpan…', 'busy'],
    [{ open: true, state: 'err', error: 'disk full', untitled: true }, 'Gagal menyimpan: disk full', 'err'],
    [{ open: true, state: 'ok', untitled: true, lastOk: t }, 'Belum disimpan ke file · tersimpan sementara', 'temp'],
    [{ open: true, state: 'ok', lastOk: 0 }, 'Tersimpan', 'ok'],
    [{ open: true, state: 'ok', lastOk: t }, `Tersimpan ${pad(hm.getHours())}.${pad(hm.getMinutes())}`, 'ok'],
  ];
  for (const [input, text, kind] of cases) assert.deepEqual(syncStatus(input), { text, kind });
});

test('hydrate refuses a damaged entry before changing anything', async () => {
  const ls = new MemStorage({ 'rab-ahsp-v1': 'lama', 'rab-vt-seen': '[]' });
  const idbFactory = { open: () => assert.fail('no database may be opened') };
  const bad = [
    [{ ns: 'legacy.idb.foto', key: '"f1"', value: '{not json' }],
    [{ ns: 'legacy.idb.foto', key: 'f1', value: '{}' }],
    [{ ns: 'legacy.idb.ver', key: '1', value: '{"pid":"p"}' }],
  ];
  for (const entries of bad) {
    await assert.rejects(hydrate([{ ns: NS_LS, key: 'rab-ahsp-v1', value: 'baru' }, ...entries], { storage: ls, idbFactory }), /Data proyek rusak/);
    assert.equal(ls.getItem('rab-ahsp-v1'), 'lama');
  }
});
