// The shell's error log on this device: at most 300 records {t ISO time, k kind, m message cut to
// 600 characters}, oldest first. It goes into the problem report, never into a project file.

export const LOG_KEY = 'tarumesa-log';
export const LOG_MAX = 300;
export const MSG_MAX = 600;

/** The list with one record added (a new list; the oldest dropped beyond 300). */
export function addRecord(list, kind, message, now) {
  const rec = { t: new Date(now).toISOString(), k: String(kind), m: String(message).slice(0, MSG_MAX) };
  return [...list, rec].slice(-LOG_MAX);
}

/** The stored log; anything unreadable is an empty log. */
export function readLog(text) {
  try {
    const v = JSON.parse(text);
    return Array.isArray(v) ? v.filter((r) => r && typeof r === 'object') : [];
  } catch {
    return [];
  }
}

/** The log of a storage: `add(kind, message)` and `list()`. */
export function createLog(storage, now = Date.now) {
  const read = () => {
    try {
      return readLog(storage.getItem(LOG_KEY));
    } catch {
      return [];
    }
  };
  return {
    list: read,
    add(kind, message) {
      try {
        storage.setItem(LOG_KEY, JSON.stringify(addRecord(read(), kind, message, now())));
      } catch {
        // A full storage cannot keep the log; nothing else depends on it.
      }
    },
  };
}
