// vermada: the loan repayment calculator's engine for JavaScript, over the
// C library's interface (include/vermada/vermada.h) built for WebAssembly.
// Texts go in as UTF-8 (a lone surrogate as U+FFFD); amounts of money come
// back as text ("599.56") or as whole cents in a bigint, and go in as
// either.
import createVermadaEngine from './vermada-engine.mjs';

export const PERIODS_PER_YEAR = Object.freeze([1, 2, 3, 4, 6, 12, 24, 26, 52, 365]);

// A question without an answer, a table that cannot be made, an amount
// that does not read: `reason` says why, `messages` has the entry messages
// the window would show.
export class Refused extends Error {
  constructor(reason, messages = []) {
    super(reason);
    this.name = 'Refused';
    this.reason = reason;
    this.messages = messages;
  }
}

const OK = 0;
const NO_RESULT = 1;
const INVALID_ARGUMENT = 2;
const BUFFER_TOO_SMALL = 3;
const ENTRIES = ['principal', 'rate', 'term'];
const FORMATS = { text: 0, csv: 1, 'csv-decimal-comma': 2 };
// struct vermada_row in wasm32: an int64, three ints, padding, four int64s.
const ROW_SIZE = 56;
const RATE_SIZE = 48;

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export default async function createVermada() {
  return new Vermada(await createVermadaEngine());
}
export { createVermada };

// Scratch memory kept for the calls' small texts and answers: a call takes
// what it needs from the top and gives it back when it returns.
const ARENA_SIZE = 16384;

class Vermada {
  #engine;
  #outcome;
  #arena;
  #top = 0;
  #dataView = null;

  constructor(engine) {
    this.#engine = engine;
    this.#outcome = engine._vermada_outcome_new();
    this.#arena = engine._malloc(ARENA_SIZE);
    if (!this.#outcome || !this.#arena) throw new RangeError('no memory for the engine');
    this.version = this.#string(engine._vermada_version());
  }

  // The window's Calculate Instalment over the three entry texts: the
  // result as the window shows it, or null where it shows none.
  calculate(principal, rate, term, periodsPerYear, separator = '.') {
    return this.#frame((scratch) => {
      const cents = this.#calculate(scratch, principal, rate, term, periodsPerYear, separator);
      return cents === null ? null : this.formatAmount(cents);
    });
  }

  // The same with the entry messages, the entries they move the focus to
  // and the error report.
  calculateRun(principal, rate, term, periodsPerYear, separator = '.') {
    return this.#frame((scratch) => {
      const value = this.#calculate(scratch, principal, rate, term, periodsPerYear, separator);
      return {
        result: value === null ? null : this.formatAmount(value),
        cents: value,
        messages: this.#messages(),
        focus: this.#focus(),
        errorReport: this.#errorReport(),
      };
    });
  }

  // Cents, or null where the window shows no result; the outcome holds
  // the rest.
  #calculate(scratch, principal, rate, term, periodsPerYear, separator) {
    const p = this.#bytes(scratch, principal, 'principal');
    const r = this.#bytes(scratch, rate, 'rate');
    const t = this.#bytes(scratch, term, 'term');
    const cents = scratch.alloc(8);
    const status = this.#engine._vermada_calculate_n(p.at, p.size, r.at, r.size, t.at, t.size, period(periodsPerYear),
      separatorCode(separator), cents, this.#outcome);
    this.#check(status, [OK, NO_RESULT]);
    return status === OK ? this.#view().getBigInt64(cents, true) : null;
  }

  // The instalment from numbers, as the entries would hold them: cents,
  // or null where the loan has none.
  instalment(principal, ratePercent, termYears, periodsPerYear) {
    return this.#frame((scratch) => {
      const cents = scratch.alloc(8);
      const status = this.#engine._vermada_instalment(number(principal, 'principal'),
        number(ratePercent, 'ratePercent'), number(termYears, 'termYears'), period(periodsPerYear), cents,
        this.#outcome);
      this.#check(status, [OK, NO_RESULT]);
      return status === OK ? this.#view().getBigInt64(cents, true) : null;
    });
  }

  // instalment over arrays (or numbers, the same for every loan) of one
  // length: cents[i] with hasResult[i] 1, or 0 and 0 where loan i has no
  // result or a wrong argument (NaN, an unknown period).
  instalments(principal, ratePercent, termYears, periodsPerYear) {
    const columns = [principal, ratePercent, termYears, periodsPerYear];
    const lengths = columns.filter((c) => typeof c !== 'number').map((c) => c.length);
    const count = lengths.length ? lengths[0] : 1;
    if (lengths.some((length) => length !== count)) {
      throw new RangeError(`instalments takes arrays of one length, not ${lengths.join(', ')}`);
    }
    const column = (c) => (typeof c === 'number' ? new Array(count).fill(c) : c);
    columns.forEach((c, i) => {
      if (typeof c !== 'number' && (typeof c !== 'object' || c === null || !('length' in c))) {
        throw new TypeError(`instalments takes numbers or arrays of them, not ${typeof c} as argument ${i + 1}`);
      }
    });
    return this.#frame((scratch) => {
      const doubles = [0, 1, 2].map(() => scratch.alloc(8 * count));
      const periods = scratch.alloc(4 * count);
      const cents = scratch.alloc(8 * count);
      const has = scratch.alloc(count);
      const heap = this.#engine.HEAPU8.buffer;
      columns.slice(0, 3).forEach((c, i) => new Float64Array(heap, doubles[i], count).set(column(c)));
      // a period that is no whole number is none of the ten, not the one it
      // would be cut to
      new Int32Array(heap, periods, count).set(Array.from(column(periodsPerYear), (n) => (isPeriod(n) ? n : 0)));
      const status = this.#engine._vermada_instalments(count, doubles[0], doubles[1], doubles[2], periods, cents,
        has, this.#outcome);
      this.#check(status, [OK, INVALID_ARGUMENT]);
      const after = this.#engine.HEAPU8.buffer;
      return {
        cents: new BigInt64Array(after, cents, count).slice(),
        hasResult: new Uint8Array(after, has, count).slice(),
      };
    });
  }

  // The number an entry reads from a text, or null for an empty text or
  // one that is not a number.
  readNumber(text, separator = '.') {
    return this.#frame((scratch) => {
      const bytes = this.#bytes(scratch, text, 'text');
      const value = scratch.alloc(8);
      const status = this.#engine._vermada_entry_value(0, bytes.at, bytes.size, separatorCode(separator), value,
        this.#outcome);
      this.#check(status, [OK, NO_RESULT]);
      if (status === OK) return this.#view().getFloat64(value, true);
      const report = this.#errorReport();
      if (report) throw new Refused(report);
      return null;
    });
  }

  // An amount as vermada-calc takes one ("599.56", "700", "0,5" with ","):
  // cents, or null.
  parseAmount(text, separator = '.') {
    return this.#frame((scratch) => {
      const at = this.#text(scratch, text, 'amount');
      const cents = scratch.alloc(8);
      const status = this.#engine._vermada_parse_amount(at, separatorCode(separator), cents);
      if (status === INVALID_ARGUMENT) throw new RangeError(`the separator is neither "." nor ",": ${separator}`);
      return status === OK ? this.#view().getBigInt64(cents, true) : null;
    });
  }

  // Cents as a result is shown: "599.56", "-0.44".  Written here, as
  // vermada_format_amount writes it: a call into the engine would cost
  // more than the instalment's text.
  formatAmount(cents) {
    const magnitude = bigint(cents, 'cents') < 0n ? -cents : cents;
    const hundredths = String(magnitude % 100n).padStart(2, '0');
    return `${cents < 0n ? '-' : ''}${magnitude / 100n}.${hundredths}`;
  }

  // The largest whole principal whose instalment is at most `instalment`.
  solvePrincipal(instalment, rate, term, periodsPerYear, separator = '.') {
    return this.#frame((scratch) => {
      const units = scratch.alloc(8);
      this.#ask(this.#engine._vermada_solve_principal(this.#amount(instalment, separator, 'instalment'),
        this.#text(scratch, rate, 'rate'), this.#text(scratch, term, 'term'), period(periodsPerYear),
        separatorCode(separator), units, this.#outcome));
      return this.#view().getBigInt64(units, true);
    });
  }

  // The rate in percent, with the separator, whose instalment is exactly
  // `instalment`.
  solveRate(instalment, principal, term, periodsPerYear, separator = '.') {
    return this.#frame((scratch) => {
      const rate = scratch.alloc(RATE_SIZE);
      this.#ask(this.#engine._vermada_solve_rate(this.#amount(instalment, separator, 'instalment'),
        this.#text(scratch, principal, 'principal'), this.#text(scratch, term, 'term'), period(periodsPerYear),
        separatorCode(separator), rate, RATE_SIZE, this.#outcome));
      return this.#string(rate);
    });
  }

  // How many payments of `instalment` clear the loan, and the last one.
  solveTerm(instalment, principal, rate, periodsPerYear, separator = '.') {
    return this.#frame((scratch) => {
      const payments = scratch.alloc(8);
      const last = scratch.alloc(8);
      this.#ask(this.#engine._vermada_solve_term(this.#amount(instalment, separator, 'instalment'),
        this.#text(scratch, principal, 'principal'), this.#text(scratch, rate, 'rate'), period(periodsPerYear),
        separatorCode(separator), payments, last, this.#outcome));
      const lastCents = this.#view().getBigInt64(last, true);
      return { payments: this.#view().getBigInt64(payments, true), last: this.formatAmount(lastCents), lastCents };
    });
  }

  // The repayment table, as vermada-calc --schedule makes it; `extra` is
  // paid with every instalment, `firstPayment` ("YYYY-MM-DD") dates the rows.
  table(principal, rate, term, periodsPerYear, separator = '.', { extra, firstPayment } = {}) {
    const make = (scratch, table) => {
      let extraAt = 0;
      if (extra !== undefined && extra !== null) {
        extraAt = scratch.alloc(8);
        this.#view().setBigInt64(extraAt, this.#amount(extra, separator, 'extra'), true);
      }
      return this.#engine._vermada_table_new(table, this.#text(scratch, principal, 'principal'),
        this.#text(scratch, rate, 'rate'), this.#text(scratch, term, 'term'), period(periodsPerYear),
        separatorCode(separator), extraAt, this.#optionalText(scratch, firstPayment, 'firstPayment'),
        this.#outcome);
    };
    return this.#table(make);
  }

  // The table at a given payment: how long it takes, and its last payment.
  tableAtPayment(payment, principal, rate, periodsPerYear, separator = '.', { firstPayment } = {}) {
    const make = (scratch, table) => this.#engine._vermada_table_at_payment(table,
      this.#amount(payment, separator, 'payment'), this.#text(scratch, principal, 'principal'),
      this.#text(scratch, rate, 'rate'), period(periodsPerYear), separatorCode(separator),
      this.#optionalText(scratch, firstPayment, 'firstPayment'), this.#outcome);
    return this.#table(make);
  }

  // The rows, totals and saving at once; the texts made again from the
  // same entries when asked, so that nothing is left to free.
  #table(make) {
    const withTable = (use) => this.#frame((scratch) => {
      const slot = scratch.alloc(4);
      this.#ask(make(scratch, slot));
      const table = this.#view().getUint32(slot, true);
      try {
        return use(table, scratch);
      } finally {
        this.#engine._vermada_table_free(table);
      }
    });
    return withTable((table, scratch) => {
      const count = Number(this.#engine._vermada_table_rows(table));
      const rows = scratch.alloc(ROW_SIZE * Math.max(count, 1));
      this.#check(this.#engine._vermada_table_copy_rows(table, rows, count, 0), [OK]);
      const view = this.#view();
      const list = [];
      for (let i = 0, at = rows; i < count; ++i, at += ROW_SIZE) {
        const year = view.getInt32(at + 8, true);
        list.push({
          number: Number(view.getBigInt64(at, true)),
          date: year ? isoDate(year, view.getInt32(at + 12, true), view.getInt32(at + 16, true)) : null,
          payment: view.getBigInt64(at + 24, true),
          interest: view.getBigInt64(at + 32, true),
          principal: view.getBigInt64(at + 40, true),
          balance: view.getBigInt64(at + 48, true),
        });
      }
      const sums = scratch.alloc(32);
      this.#check(this.#engine._vermada_table_totals(table, sums), [OK]);
      const saved = scratch.alloc(24);
      const hasSaving = this.#engine._vermada_table_saving(table, saved) === OK;
      const totals = this.#view();
      return {
        rows: list,
        hasDates: this.#engine._vermada_table_has_dates(table) === 1,
        totals: {
          rows: Number(totals.getBigInt64(sums, true)),
          payment: totals.getBigInt64(sums + 8, true),
          interest: totals.getBigInt64(sums + 16, true),
          principal: totals.getBigInt64(sums + 24, true),
        },
        saving: hasSaving ? {
          rows: Number(totals.getBigInt64(saved, true)),
          payment: totals.getBigInt64(saved + 8, true),
          interest: totals.getBigInt64(saved + 16, true),
        } : null,
        // The table as vermada-calc writes it: "text", "csv" or
        // "csv-decimal-comma".
        text: (format = 'text') => {
          if (!(format in FORMATS)) throw new RangeError(`no table format ${format}: text, csv or csv-decimal-comma`);
          return withTable((made, inner) => {
            const length = inner.alloc(4);
            this.#check(this.#engine._vermada_table_text(made, FORMATS[format], 0, 0, length),
              [OK, BUFFER_TOO_SMALL]);
            const size = this.#view().getUint32(length, true) + 1;
            const buffer = inner.alloc(size);
            this.#check(this.#engine._vermada_table_text(made, FORMATS[format], buffer, size, length), [OK]);
            return decoder.decode(this.#engine.HEAPU8.subarray(buffer, buffer + size - 1));
          });
        },
      };
    });
  }

  // Memory for one call, from the arena where it fits, else its own;
  // given back when the call returns or throws.
  #frame(body) {
    const mark = this.#top;
    const blocks = [];
    const scratch = {
      alloc: (size) => {
        const rounded = (Math.max(size, 1) + 7) & ~7;
        if (this.#top + rounded <= ARENA_SIZE) {
          const at = this.#arena + this.#top;
          this.#top += rounded;
          return at;
        }
        const at = this.#engine._malloc(rounded);
        if (!at) throw new RangeError(`no memory for ${size} bytes`);
        blocks.push(at);
        return at;
      },
    };
    try {
      return body(scratch);
    } finally {
      this.#top = mark;
      blocks.forEach((at) => this.#engine._free(at));
    }
  }

  // The memory as it is now: it moves when it grows.
  #view() {
    const { buffer } = this.#engine.HEAPU8;
    if (this.#dataView === null || this.#dataView.buffer !== buffer) this.#dataView = new DataView(buffer);
    return this.#dataView;
  }

  // A text's UTF-8 bytes, with a NUL after them, and their count: at most
  // three bytes for each UTF-16 unit.
  #bytes(scratch, text, name) {
    if (typeof text !== 'string') throw new TypeError(`${name} is a text, not ${typeof text}`);
    const at = scratch.alloc(3 * text.length + 1);
    const heap = this.#engine.HEAPU8;
    // ASCII byte by byte: the encoder's own call costs more for a short text.
    let size = 0;
    while (size < text.length && size < 64) {
      const code = text.charCodeAt(size);
      if (code >= 0x80) break;
      heap[at + size++] = code;
    }
    if (size < text.length) size = encoder.encodeInto(text, heap.subarray(at, at + 3 * text.length)).written;
    heap[at + size] = 0;
    return { at, size };
  }

  // A text for a call that takes it up to a NUL: one that holds a NUL
  // would be read short, so it is not taken.
  #text(scratch, text, name) {
    const { at } = this.#bytes(scratch, text, name);
    if (text.includes('\0')) throw new RangeError(`${name} holds a NUL, which this call cannot read`);
    return at;
  }

  #optionalText(scratch, text, name) {
    return text === undefined || text === null ? 0 : this.#text(scratch, text, name);
  }

  // An amount as text, read as vermada-calc reads it, or as cents.
  #amount(amount, separator, name) {
    if (typeof amount === 'bigint') return bigint(amount, name);
    if (typeof amount !== 'string') throw new TypeError(`${name} is a text or cents as a bigint, not ${typeof amount}`);
    const cents = this.parseAmount(amount, separator);
    if (cents === null) {
      const advice = this.#frame((scratch) => {
        const buffer = scratch.alloc(256);
        return this.#engine._vermada_amount_advice(separatorCode(separator), buffer, 256) === OK
          ? this.#string(buffer) : '';
      });
      throw new Refused(`${name} '${amount}' is not an amount: ${advice}`);
    }
    return cents;
  }

  #ask(status) {
    this.#check(status, [OK, NO_RESULT]);
    if (status === NO_RESULT) throw new Refused(this.#reason(), this.#messages());
  }

  // A status other than those expected: the arguments were wrong, or the
  // engine could not answer.
  #check(status, expected) {
    if (expected.includes(status)) return;
    const reason = this.#reason() || this.#string(this.#engine._vermada_status_text(status));
    throw status === INVALID_ARGUMENT ? new RangeError(reason) : new Error(reason);
  }

  #messages() {
    const count = this.#engine._vermada_outcome_message_count(this.#outcome);
    return Array.from({ length: count }, (_, i) => this.#string(this.#engine._vermada_outcome_message(this.#outcome, i)));
  }

  #focus() {
    const count = this.#engine._vermada_outcome_message_count(this.#outcome);
    return Array.from({ length: count }, (_, i) => ENTRIES[this.#engine._vermada_outcome_focus(this.#outcome, i)]);
  }

  #errorReport() {
    const at = this.#engine._vermada_outcome_error_report(this.#outcome);
    return at ? this.#string(at) : null;
  }

  #reason() {
    return this.#string(this.#engine._vermada_outcome_reason(this.#outcome));
  }

  #string(at) {
    const heap = this.#engine.HEAPU8;
    let end = at;
    let ascii = true;
    for (; heap[end] !== 0; ++end) ascii &&= heap[end] < 0x80;
    // as #bytes: a short ASCII text without the decoder's call
    return ascii && end - at <= 64 ? String.fromCharCode(...heap.subarray(at, end))
      : decoder.decode(heap.subarray(at, end));
  }
}

// A whole number the engine's int takes as it is: WebAssembly would cut
// 12.5 to 12 and wrap 2^32 + 12 to 12.
function isPeriod(n) {
  return Number.isInteger(n) && n >= -(2 ** 31) && n < 2 ** 31;
}

function period(n) {
  if (!isPeriod(n)) throw new RangeError(`periodsPerYear is one of ${PERIODS_PER_YEAR.join(', ')}, not ${n}`);
  return n;
}

// WebAssembly would read a text as the number it spells.
function number(value, name) {
  if (typeof value !== 'number') throw new TypeError(`${name} is a number, not ${typeof value}`);
  return value;
}

function separatorCode(separator) {
  if (separator !== '.' && separator !== ',') {
    throw new RangeError(`the decimal separator is "." or ",", not ${JSON.stringify(separator)}`);
  }
  return separator.charCodeAt(0);
}

// Cents within a long long.
function bigint(value, name) {
  if (typeof value !== 'bigint') throw new TypeError(`${name} is cents as a bigint, not ${typeof value}`);
  if (value !== BigInt.asIntN(64, value)) throw new RangeError(`${name} ${value} is beyond 64 bits of cents`);
  return value;
}

function isoDate(year, month, day) {
  const two = (n) => String(n).padStart(2, '0');
  return `${String(year).padStart(4, '0')}-${two(month)}-${two(day)}`;
}
