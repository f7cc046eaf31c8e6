; 硬件实验十一 键盘/显示
; 入口 00D0H，不停循环。
; 作用：8255（U2，D000H）扫描六位数码管和 4x4 键盘。PA 送段码（a-g、dp，高电平亮），PB0-PB5
;       选位（高电平选中，PB0 为最左一位），PC4-PC7 输出列线（低电平扫描），PC0-PC3 读入行线
;       （有键按下的行为低电平）。开始时六位都显示“-”；每按一个键（0-F），原有的数字左移一位，
;       新键的数字出现在最右一位。每 1 ms 显示一位，显示一遍后扫描一次键盘；键按住时只算一次。
; 器件：8255 U2，数码管，键盘。
; 观察：运行后按键（workbench-cli：press 5），看数码管。
;
; Hardware experiment 11: keypad and display.
; Entry 00D0H; loops for ever.
; The 8255 (U2, D000H) scans six 7-segment digits and a 4x4 keypad. Port A carries the
; segments (a-g, dp; lit on 1), PB0-PB5 select a digit (1 selects, PB0 the leftmost), PC4-PC7
; drive the keypad's columns (0 scans) and PC0-PC3 read its rows (0 where a key is down). At
; first all six digits show "-"; each key pressed (0-F) moves the digits one place left and
; shows the key at the right. Each digit is lit for 1 ms; after every round of the digits the
; keypad is scanned once, and a key held down counts once. Devices: 8255 U2, the display, the
; keypad. To watch: run, press keys (workbench-cli: press 5) and look at the display.

        NAME    KEYS
        PUBLIC  KEYS_MAIN
        EXTRN   CODE (DELAY_MS)

KPPI_A  EQU     0D000H
KPPI_B  EQU     0D001H
KPPI_C  EQU     0D002H
KPPI_CTL EQU    0D003H
SHOWN   EQU     40H             ; 40H-45H: the digits, left to right (10H shows "-")
KEYDOWN BIT     00H             ; a key was down at the last scan

        CSEG    AT 2A00H
KEYS_MAIN:
        MOV     SP,#5FH
        MOV     DPTR,#KPPI_CTL
        MOV     A,#81H          ; mode 0: PA, PB, PC upper out; PC lower in
        MOVX    @DPTR,A
        MOV     R0,#SHOWN
        MOV     R2,#6
KEYS_CLEAR:
        MOV     @R0,#10H
        INC     R0
        DJNZ    R2,KEYS_CLEAR
        CLR     KEYDOWN
KEYS_LOOP:
        LCALL   KEYS_SHOW
        LCALL   KEYS_SCAN
        CJNE    A,#0FFH,KEYS_GOT
        CLR     KEYDOWN         ; every key is up
        SJMP    KEYS_LOOP
KEYS_GOT:
        JB      KEYDOWN,KEYS_LOOP       ; the same press as before
        SETB    KEYDOWN
        MOV     R0,#SHOWN       ; move the digits left
        MOV     R2,#5
KEYS_SHIFT:
        INC     R0
        MOV     B,@R0
        DEC     R0
        MOV     @R0,B
        INC     R0
        DJNZ    R2,KEYS_SHIFT
        MOV     @R0,A           ; the new key at the right
        SJMP    KEYS_LOOP

; KEYS_SHOW: lights each digit for 1 ms, left to right.
KEYS_SHOW:
        MOV     R0,#SHOWN
        MOV     R3,#01H         ; the select bit
KEYS_DIGIT:
        MOV     DPTR,#KPPI_B
        CLR     A
        MOVX    @DPTR,A         ; no digit while the segments change
        MOV     A,@R0
        MOV     DPTR,#KEYS_GLYPHS
        MOVC    A,@A+DPTR
        MOV     DPTR,#KPPI_A
        MOVX    @DPTR,A
        INC     DPTR            ; PB
        MOV     A,R3
        MOVX    @DPTR,A
        MOV     R7,#1
        LCALL   DELAY_MS
        INC     R0
        MOV     A,R3
        RL      A
        MOV     R3,A
        CJNE    A,#40H,KEYS_DIGIT
        RET

; KEYS_SCAN: A := the key that is down (0-15), or FFH when none is.
KEYS_SCAN:
        MOV     DPTR,#KPPI_C
        MOV     A,#0FH          ; every column low
        MOVX    @DPTR,A
        MOVX    A,@DPTR
        ANL     A,#0FH
        CJNE    A,#0FH,KEYS_WHICH
        MOV     A,#0FFH
        RET
KEYS_WHICH:
        MOV     R2,#0           ; the column
        MOV     R3,#0EFH        ; column 0 low
KEYS_COLUMN:
        MOV     A,R3
        MOVX    @DPTR,A
        MOVX    A,@DPTR
        ANL     A,#0FH
        CJNE    A,#0FH,KEYS_ROW
        MOV     A,R3
        RL      A
        MOV     R3,A
        INC     R2
        CJNE    R2,#4,KEYS_COLUMN
        MOV     A,#0FFH         ; released while scanning
        RET
KEYS_ROW:
        MOV     R4,#0           ; the row: the lowest 0 bit
KEYS_ROW_BIT:
        RRC     A
        JNC     KEYS_FOUND
        INC     R4
        SJMP    KEYS_ROW_BIT
KEYS_FOUND:
        MOV     A,R4
        RL      A
        RL      A
        ADD     A,R2            ; row * 4 + column
        RET

KEYS_GLYPHS:
        DB      3FH, 06H, 5BH, 4FH, 66H, 6DH, 7DH, 07H  ; 0-7
        DB      7FH, 6FH, 77H, 7CH, 39H, 5EH, 79H, 71H  ; 8-F
        DB      40H                                     ; -

        END
