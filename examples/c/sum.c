/* Sums a table of readings kept in external RAM and keeps the result with
   the largest reading in a record. Built with SDCC:
     sdcc -mmcs51 --debug sum.c
   gives sum.omf, which the workbench loads with this file as its source. */

#define COUNT 8

struct summary {
  unsigned int total;
  unsigned char largest;
  unsigned char count;
};

__xdata unsigned char readings[COUNT];
struct summary result;

/* The sum of the first n readings; the largest of them goes to *largest. */
unsigned int sum_readings(unsigned char n, unsigned char *largest)
{
  unsigned int total = 0;
  unsigned char i;
  unsigned char top = 0;

  for (i = 0; i < n; i++) {
    unsigned char value = readings[i];
    total += value;
    if (value > top)
      top = value;
  }
  *largest = top;
  return total;
}

void main(void)
{
  unsigned char i;
  unsigned char largest;

  for (i = 0; i < COUNT; i++)
    readings[i] = (unsigned char)(i * 3 + 1);

  result.total = sum_readings(COUNT, &largest);
  result.largest = largest;
  result.count = COUNT;

  while (1)
    ;
}
