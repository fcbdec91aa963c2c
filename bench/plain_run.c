/* The benchmark's yardstick: the whole run with candidate 0, written as
 * one plain C file over <stdio.h>, with the same calls and checks as the
 * program (a seek before every record, failures remembered per file and
 * stopping its I/O, data files kept off the standard descriptors, lost
 * console output counted, digits formatted by hand), each in its cheapest
 * C form. bench/cost.sh builds it with the program's own flags and
 * measures both the same way. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

struct record {
    char name[20];
    uint32_t score;
};

struct stream {
    FILE *file;
    int failed;
};

static void seek(struct stream *s, long offset)
{
    if (!s->failed && fseek(s->file, offset, SEEK_SET) != 0)
        s->failed = 1;
}

static void get(struct stream *s, void *buffer, size_t size)
{
    if (!s->failed && fread(buffer, 1, size, s->file) != size)
        s->failed = 1;
}

static void put(struct stream *s, const void *buffer, size_t size)
{
    if (!s->failed && fwrite(buffer, 1, size, s->file) != size)
        s->failed = 1;
}

static int close_stream(struct stream *s)
{
    int ok = !s->failed && ferror(s->file) == 0;
    return fclose(s->file) == 0 && ok;
}

/* fopen, and only a file that landed on descriptors 0 to 2 moved above them. */
static FILE *open_update(const char *name)
{
    FILE *file = fopen(name, "rb+");
    if (file == NULL || fileno(file) > 2)
        return file;
    int high = fcntl(fileno(file), F_DUPFD, 3);
    FILE *moved = high >= 0 ? fdopen(high, "rb+") : NULL;
    if (moved == NULL && high >= 0)
        close(high);
    fclose(file);
    return moved;
}

/* Not a constant, as the program's run(0) is not one to place_score. */
uint32_t candidate = 0;

static void print_unsigned(uint32_t value)
{
    char text[10];
    size_t first = sizeof text;
    do {
        text[--first] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    fwrite(text + first, 1, sizeof text - first, stdout);
}

int main(void)
{
    struct stream scores = {open_update("top.dat"), 0};
    if (scores.file == NULL) {
        fputs("dosya acilmadi\n", stdout);
        return 1;
    }
    struct record r;
    for (int slot = 0; slot < 10; ++slot) {
        memset(&r, 0, sizeof r);
        r.score = (uint32_t)(10 - slot) * 1000;
        seek(&scores, 24L * slot);
        put(&scores, &r, sizeof r);
    }
    /* Placing candidate 0: the search reads every slot and beats none. */
    for (int slot = 0; slot < 10; ++slot) {
        seek(&scores, 24L * slot);
        get(&scores, &r, sizeof r);
        if (candidate > r.score)
            break;
    }
    for (int slot = 0; slot < 10; ++slot) {
        memset(&r, 0, sizeof r);
        seek(&scores, 24L * slot);
        get(&scores, &r, sizeof r);
        fwrite(r.name, 1, strnlen(r.name, sizeof r.name), stdout);
        fputs(" ", stdout);
        print_unsigned(r.score);
        fputs("\n", stdout);
    }
    int saved = close_stream(&scores);

    struct stream settings = {open_update("ayar.opt"), 0};
    if (settings.file == NULL)
        return 1;
    int16_t word = 0;
    seek(&settings, 6);
    put(&settings, &word, sizeof word);
    fputs("0\n", stdout);
    saved = close_stream(&settings) && saved;
    int printed = fflush(stdout) == 0 && ferror(stdout) == 0;
    return saved && printed ? 0 : 255;
}
