; 芯片模式示例二 定时器中断驱动的时钟（实验十的芯片版）
; 从 0000H 开始运行（workbench-cli 加 --peripherals，时钟 12 MHz）。
; 作用：定时器 T0 方式 1 每 50 ms 溢出一次（重装 3CB0H），中断程序数满 20 次走一秒；
;       时、分、秒都是 BCD 码，从 23:59:58 起走，到 24:00:00 回到 00:00:00。
;       主程序在空闲方式（PCON.0）里等中断。
; 输出：内部 RAM 30H 为时，31H 为分，32H 为秒。run --cycles 2100000 之后为 00H 00H 00H。
;
; Chip-mode example 2: a clock on the timer 0 interrupt (experiment 10 on the chip).
; Runs from 0000H (workbench-cli with --peripherals, 12 MHz clock).
; Timer 0 in mode 1 overflows every 50 ms (reloaded with 3CB0H); every 20th overflow the
; routine adds a second. Hours, minutes and seconds are BCD, starting at 23:59:58; 24:00:00
; turns into 00:00:00. The main loop waits for interrupts in idle mode (PCON.0).
; Outputs: internal RAM 30H the hours, 31H the minutes, 32H the seconds: 00H 00H 00H after
;       run --cycles 2100000 (two seconds and a little).

        NAME    TICKING

HOURS   EQU     30H
MINUTES EQU     31H
SECONDS EQU     32H
TICKS   EQU     33H             ; 50 ms ticks in the current second
RELOAD  EQU     3CB0H           ; 65536 - 50000

        CSEG    AT 0000H
        LJMP    CLOCK_MAIN
        CSEG    AT 000BH        ; timer 0
        LJMP    CLOCK_TICK

        CSEG    AT 0030H
CLOCK_MAIN:
        MOV     SP,#5FH
        MOV     HOURS,#23H
        MOV     MINUTES,#59H
        MOV     SECONDS,#58H
        MOV     TICKS,#20
        MOV     TMOD,#01H       ; timer 0: 16 bits
        MOV     TH0,#HIGH RELOAD
        MOV     TL0,#LOW RELOAD
        SETB    ET0
        SETB    EA
        SETB    TR0
CLOCK_IDLE:
        ORL     PCON,#01H       ; idle until the next interrupt
        SJMP    CLOCK_IDLE

CLOCK_TICK:
        MOV     TH0,#HIGH RELOAD
        MOV     TL0,#LOW RELOAD
        PUSH    ACC
        PUSH    PSW
        DJNZ    TICKS,CLOCK_RETURN
        MOV     TICKS,#20
        MOV     R0,#SECONDS
        MOV     R1,#60H         ; seconds and minutes roll over at 60
        CALL    CLOCK_STEP
        JNZ     CLOCK_RETURN
        DEC     R0              ; minutes
        CALL    CLOCK_STEP
        JNZ     CLOCK_RETURN
        DEC     R0              ; hours roll over at 24
        MOV     R1,#24H
        CALL    CLOCK_STEP
CLOCK_RETURN:
        POP     PSW
        POP     ACC
        RETI

; Adds one to the BCD byte at @R0, back to 0 at R1; A is the new value (0: carry on).
CLOCK_STEP:
        MOV     A,@R0
        ADD     A,#1
        DA      A
        CJNE    A,01H,CLOCK_STORE
        CLR     A
CLOCK_STORE:
        MOV     @R0,A
        RET

        END
